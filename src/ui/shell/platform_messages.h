#pragma once
// The platform's standard messages, which the program's numbered message table does not hold.

namespace vrx {

// A document window that could not be made (no free group colour, no document of the kind).
inline constexpr char kFailedToCreate[] = "Failed to create empty document.";

}  // namespace vrx
