#pragma once
#include <QIcon>
#include <QImage>

namespace pix::ui {

// The program's own icon, drawn at any size: a tile of enlarged pixels with a pencil.
QImage applicationIconImage(int size);

// Every standard size, for the window and the task bar.
QIcon applicationIcon();

}  // namespace pix::ui
