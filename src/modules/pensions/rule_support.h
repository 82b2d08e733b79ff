// What the field rules share: the messages that wait for a key, the questions, the copy of a master's
// shared fields, and the rules kept in files of their own.
#pragma once

#include <string_view>

#include "modules/pensions/scheme_screen.h"

namespace wh::pensions {

// A "press any key" message: shown without the beep, a key awaited, the message line cleared.
void WaitForKey(AmendScreen& a, std::string_view message);
// A question on the message line; true when answered Y.
bool Confirm(AmendScreen& a, std::string_view question, char defaultAnswer);
// After a change of a master's shared field: its linked schemes take the field over.
void Propagate(AmendScreen& a, int scheme);

void RunLinkRule(AmendScreen& a, int scheme);
// Fields 10 to 14.
void RunAmountRule(AmendScreen& a, int scheme, int f);

}  // namespace wh::pensions
