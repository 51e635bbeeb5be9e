// Dialogs built from the library's templates, and the controls in them.
#pragma once

#include <QDialog>

#include <string>
#include <string_view>

#include "mervak.h"

namespace mervak {

// The template name for the current language: name + "_eng" or "_deu", at most
// 42 characters.
std::string name2Resource(std::string_view name);

// Builds the template (found without regard to case) into the dialog and names
// the dialog after it; false for an unknown template.
bool applyTemplate(QDialog *dialog, std::string_view templateName);

// The control carrying the numeric id, or nullptr.
QWidget *control(const QWidget *dialog, int id);
template <class T>
T *control(const QWidget *dialog, int id) {
  return qobject_cast<T *>(control(dialog, id));
}

// The caller's window as a widget; nullptr for NULL and for anything that is no
// live widget.
QWidget *ownerWidget(TOOL_HWND window);

// True when the application can show widgets.
bool haveGui();

}  // namespace mervak
