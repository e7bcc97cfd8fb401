#pragma once
// Inside the module: each control class registers itself once per process.
namespace brevan::win {

void RegisterButtonClass();
void RegisterEditClass();
void RegisterListBoxClass();
void RegisterComboBoxClass();
void RegisterStaticClass();

}  // namespace brevan::win
