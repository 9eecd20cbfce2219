#pragma once

namespace preklad {

// A combo box given an accessible name is said by that name, its current item being its value
// (one without a name keeps its current item for both). Qt on Linux names a combo box by its
// value and leaves its label to a relation that not every screen reader follows. Installed once,
// for every combo box of the program; the program's are not editable.
void NameComboBoxesByTheirAccessibleName();

} // namespace preklad
