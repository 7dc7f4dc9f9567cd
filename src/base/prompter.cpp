#include "base/prompter.h"

#include "base/messages.h"

namespace vrx {

void Prompter::show(int message_id) { show(std::string(message_text(message_id))); }

}  // namespace vrx
