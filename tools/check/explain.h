// kolomir-check --explain CODE: the long explanation of a problem code, with an example of the
// fault and its fix.
#pragma once

#include <string>
#include <vector>

namespace kolomir::check {

// The text for a code (UTF-8), or "" when the code is unknown.
std::string Explain(const std::string& code);
// Every code, in the README's order.
std::vector<std::string> ExplainedCodes();

}  // namespace kolomir::check
