// The key index rebuilt in front of the operator when he leaves create or amend mode with the IndexFlag
// at "Y".
#pragma once

#include "framework/module.h"

namespace wh::employees {

// Shows "Reindexing the employee file", rebuilds PMFKEY from PMF1 (the module's own files are closed by
// then), sets the IndexFlag to "N" and waits for a key.
void ReindexEmployeeFile(ModuleContext& context);

}  // namespace wh::employees
