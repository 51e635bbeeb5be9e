/*
 * Runs a modal editor that takes its text from a global memory block and returns the edited text
 * in a new one. The incoming block is used up on each path once the block pointer is known to be
 * non-null, and the caller's handle is cleared at once. After a cancel the caller therefore holds
 * 0 and the old text is gone. On OK the dialog builds the new block itself, and the caller becomes
 * its owner.
 */
#include "texteditor.h"

#include <QAbstractButton>
#include <QPlainTextEdit>

#include <cstring>

#include "dialogs.h"
#include "errordialog.h"
#include "globalmem.h"
#include "host.h"
#include "platform/text.h"
#include "stringtable.h"
#include "language.h"

namespace mervak {

namespace {

constexpr int kIdEdit = 101;
constexpr int kIdOk = 1;
constexpr int kIdCancel = 2;
constexpr int kIdHelp = 998;
constexpr uint16_t kMsgSpeicher = 80;

// The text of a block, up to its first zero byte; the block is freed.
std::string takeBlock(uint16_t block) {
  std::string text;
  const uint32_t size = GlobalSizeBlock(block);
  // If the lock fails the text stays empty, but the block is still freed below.
  if (const char *p = static_cast<const char *>(GlobalLockBlock(block))) {
    // The search stops at the block size, as the block may hold no zero at all.
    const void *zero = std::memchr(p, 0, size);
    text.assign(p, zero ? size_t(static_cast<const char *>(zero) - p) : size_t(size));
    GlobalUnlockBlock(block);
  }
  GlobalFreeBlock(block);
  return text;
}

QString fromWindowsText(const std::string &text) {
  QString s = host::toQt(text);
  // Pairs must go first: replacing single carriage returns before them would turn "\r\n" into two
  // line breaks.
  s.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  s.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  return s;
}

// Expects bare line feeds, as toPlainText() gives them; an existing "\r\n" would become "\r\r\n".
std::string toWindowsText(QString s) {
  s.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
  return host::fromQt(s);
}

class TextDialog : public QDialog {
 public:
  explicit TextDialog(QWidget *parent) : QDialog(parent) {}
  uint16_t result_block = 0;

  // Closes the dialog only when the block was filled. On failure it shows the error and returns
  // without done(), so the editor stays open with its text and OK can be tried again.
  void ok(QPlainTextEdit *edit) {
    const std::string text = toWindowsText(edit->toPlainText());
    // The size is taken after conversion, when each line break counts two bytes, plus one for the
    // zero.
    const uint16_t block = GlobalAllocBlock(uint32_t(text.size() + 1));
    char *p = block ? static_cast<char *>(GlobalLockBlock(block)) : nullptr;
    if (!p) {
      // Allocation worked but the lock did not, so the handle is given back.
      if (block) GlobalFreeBlock(block);
      InitData data;
      data.moeglich = kIgnorieren | kQuit | kAbort;
      const StringTables &t = StringTables::instance();
      const std::string *titel = t.message(TOOL_INSTANCE_MERVAK, 64, currentLanguage());
      const std::string *msg = t.message(TOOL_INSTANCE_MERVAK, kMsgSpeicher, currentLanguage());
      data.titel = titel ? *titel : std::string("<no string>");
      data.text = msg ? *msg : std::string("<no string>");
      runErrorDialog(this, data);
      return;
    }
    std::memcpy(p, text.data(), text.size());
    p[text.size()] = '\0';
    GlobalUnlockBlock(block);
    result_block = block;
    done(kIdOk);
  }
};

}  // namespace

bool runTextEditor(TOOL_HWND owner, uint32_t initParam, uint16_t *block) {
  (void)initParam;  // handed to the dialog's start only
  if (!block) return false;
  // Saved before the output is cleared, because the same variable carries the handle in and out.
  const uint16_t theText = *block;
  *block = 0;
  if (!haveGui()) {
    if (theText) GlobalFreeBlock(theText);
    return false;
  }
  TextDialog dialog(ownerWidget(owner));
  if (!applyTemplate(&dialog, name2Resource("TextDlg"))) {
    if (theText) GlobalFreeBlock(theText);
    return false;
  }
  auto *edit = control<QPlainTextEdit>(&dialog, kIdEdit);
  if (!edit) {
    if (theText) GlobalFreeBlock(theText);
    return false;
  }
  if (theText) {
    // takeBlock() frees the block, so the paths after this must not free it again.
    edit->setPlainText(fromWindowsText(takeBlock(theText)));
    dialog.setWindowTitle(QStringLiteral("huhu leute"));
  }
  platform::restrictToCp1252(edit);
  if (auto *ok = control<QAbstractButton>(&dialog, kIdOk))
    QObject::connect(ok, &QAbstractButton::clicked, &dialog, [&dialog, edit] { dialog.ok(edit); });
  if (auto *cancel = control<QAbstractButton>(&dialog, kIdCancel))
    QObject::connect(cancel, &QAbstractButton::clicked, &dialog, [&dialog] { dialog.done(kIdCancel); });
  (void)kIdHelp;  // "help" does nothing
  // The value 1 is also QDialog::Accepted, so the block is checked too: a dialog accepted without
  // ok() has none.
  if (dialog.exec() != kIdOk || !dialog.result_block) return false;
  *block = dialog.result_block;
  return true;
}

}  // namespace mervak
