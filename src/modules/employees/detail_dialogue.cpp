#include "modules/employees/detail_dialogue.h"

namespace wh {

void DrawDetailScreen(EmployeeSession&, int) {}
void ShowFieldValue(EmployeeSession&, int) {}
CreateScreenOutcome RunCreateScreen(EmployeeSession&, int) {
    return CreateScreenOutcome::Abandon;
}
AmendOutcome RunAmendDialogue(EmployeeSession&) {
    return AmendOutcome::Abandon;
}
void RunDisplayScreens(EmployeeSession&) {}

}  // namespace wh
