#pragma once
#include <QString>

namespace pix::ui {

// Dark look of the command bar and the tool palette.
QString toolbarStyleSheet();

}  // namespace pix::ui
