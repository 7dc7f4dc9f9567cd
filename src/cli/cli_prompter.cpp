#include "cli/cli_prompter.h"

#include <ostream>
#include <sstream>

#include "cli/latin1_text.h"

namespace vrx::cli {

bool CliPrompter::set_answers(const std::string& list) {
    std::istringstream in(list);
    for (std::string word; std::getline(in, word, ',');) {
        if (word == "yes") answers_.push_back(Answer::Yes);
        else if (word == "no") answers_.push_back(Answer::No);
        else if (word == "ok") answers_.push_back(Answer::Ok);
        else if (word == "cancel") answers_.push_back(Answer::Cancel);
        else if (word == "retry") answers_.push_back(Answer::Retry);
        else return false;
    }
    return true;
}

Answer CliPrompter::ask(const Prompt& prompt) {
    err_ << printable_message(prompt.text) << '\n';
    ++shown_;
    if (prompt.buttons == Buttons::Ok || answers_.empty()) return prompt.proceed;
    Answer answer = answers_.front();
    answers_.pop_front();
    return answer;
}

}  // namespace vrx::cli
