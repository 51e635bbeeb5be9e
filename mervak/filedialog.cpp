/*
 * Prepares, runs and clears a caller's file dialog record, with the platform's file dialog service
 * doing the actual dialog. initFileDialog fills the record with newly allocated title and filter
 * texts, runFileDialog turns it into a request and writes the chosen path back, and doneFileDialog
 * releases the texts. The three share a table of the texts handed out, by which the last step
 * tells them from pointers the caller has put in. The file name buffer stays the caller's
 * throughout.
 */
#include "filedialog.h"

#include <QAbstractButton>
#include <QFile>
#include <QGroupBox>

#include <algorithm>
#include <cstring>
#include <map>
#include <set>
#include <string>

#include "dialogs.h"
#include "host.h"
#include "platform/filedialog.h"
#include "platform/text.h"
#include "language.h"
#include "stringtable.h"

namespace mervak {

namespace {

// Texts handed out in records, with their length, so that only our own
// pointers are restored and freed.
std::map<const char *, size_t> &ownTexts() {
  static std::map<const char *, size_t> texts;
  return texts;
}

// The length is recorded because a filter text later gets zeros inside, after which strlen would
// find only its first part.
char *newText(const std::string &text) {
  char *p = new char[text.size() + 1];
  std::memcpy(p, text.data(), text.size());
  p[text.size()] = '\0';
  ownTexts().emplace(p, text.size());
  return p;
}

// Frees a text handed out by newText; answers its length, or nothing for a
// pointer that is not ours.
bool freeText(char *p, size_t *length = nullptr) {
  // Only takes the pointer out of the table; delete[] is left to the caller, who may still need
  // the buffer. A second call with the same pointer answers false.
  auto it = ownTexts().find(p);
  if (!p || it == ownTexts().end()) return false;
  if (length) *length = it->second;
  ownTexts().erase(it);
  return true;
}

// A newly allocated copy of message n, or nullptr when it is missing.
char *loadNewString(uint16_t instance, uint32_t n) {
  // The number is wider than 16 bits so that a sum cannot wrap: 65530 + 8 gives 65538 and no text,
  // instead of message 2.
  if (n > 65535) return nullptr;
  const std::string *s = StringTables::instance().message(instance, uint16_t(n), currentLanguage());
  return s ? newText(*s) : nullptr;
}

// Elements of a set do not move, so the pointer stays valid until the program ends. Equal names
// share one copy, and doneFileDialog has nothing to free here.
const char *internName(const std::string &name) {
  static std::set<std::string> names;
  return names.insert(name).first->c_str();
}

uint16_t defaultHook(TOOL_HWND, uint16_t, uint16_t, int32_t) { return 0; }

// The label and button texts of the record's file dialog template; an unknown
// template leaves the dialog's own texts.
void labelsFromTemplate(const TOOL_OPENFILENAME &ofn, platform::FileDialogRequest &request) {
  if (!(ofn.Flags & TOOL_OFN_ENABLETEMPLATE) || !ofn.lpTemplateName) return;
  // The form is never shown; it is built only to read its texts.
  QDialog form;
  if (!applyTemplate(&form, ofn.lpTemplateName)) return;
  const auto group = [&form](const char *name) {
    const auto *g = form.findChild<QGroupBox *>(QLatin1String(name));
    return g ? g->title() : QString();
  };
  const auto button = [&form](int id) {
    const auto *b = control<QAbstractButton>(&form, id);
    return b ? b->text() : QString();
  };
  request.fileNameLabel = group("gruppeDateiname");
  request.directoriesLabel = group("gruppeVerzeichnisse");
  request.fileTypesLabel = group("gruppeDateitypen");
  request.acceptLabel = button(1);
  request.rejectLabel = button(2);
}

}  // namespace

void initFileDialog(TOOL_OPENFILENAME *ofn, TOOL_HWND owner, uint16_t instance, uint16_t message, char *fileName,
                    uint16_t size) {
  if (!ofn) return;
  std::memset(ofn, 0, sizeof *ofn);
  ofn->lStructSize = sizeof *ofn;
  ofn->hwndOwner = owner;
  ofn->hInstance = TOOL_INSTANCE_MERVAK;
  ofn->Flags = TOOL_OFN_HIDEREADONLY | TOOL_OFN_ENABLEHOOK | TOOL_OFN_ENABLETEMPLATE | TOOL_OFN_PATHMUSTEXIST;
  ofn->nFilterIndex = 1;
  ofn->lpstrTitle = loadNewString(instance, message);
  if (char *filter = loadNewString(instance, uint32_t(message) + 8)) {
    // The filter text separates its parts with "$": "A$*.a$" becomes "A", "*.a" and a closing
    // empty part. The loop tests each character before replacing it, so it runs on to the real
    // end.
    for (char *p = filter; *p; ++p)
      if (*p == '$') *p = '\0';
    ofn->lpstrFilter = filter;
  }
  ofn->lpstrFile = fileName;
  // Without a buffer the size is 0, and runFileDialog then refuses the record.
  ofn->nMaxFile = fileName ? size : 0;
  ofn->lpfnHook = defaultHook;
  ofn->lpTemplateName = internName(name2Resource("FileCommDlg"));
}

void doneFileDialog(TOOL_OPENFILENAME *ofn) {
  if (!ofn) return;
  ofn->lpfnHook = nullptr;
  if (freeText(ofn->lpstrTitle)) {
    delete[] ofn->lpstrTitle;
    ofn->lpstrTitle = nullptr;
  }
  size_t length = 0;
  if (freeText(ofn->lpstrFilter, &length)) {
    // Goes by the recorded length, since the zeros put in for "$" would end a string function
    // early.
    for (size_t i = 0; i < length; ++i)
      if (ofn->lpstrFilter[i] == '\0') ofn->lpstrFilter[i] = '$';
    delete[] ofn->lpstrFilter;
    ofn->lpstrFilter = nullptr;
  }
}

bool runFileDialog(TOOL_OPENFILENAME *ofn, bool save) {
  if (!ofn || !ofn->lpstrFile || ofn->nMaxFile == 0 || !haveGui()) return false;
  platform::FileDialogRequest request;
  request.mode = save ? platform::FileDialogRequest::Save : platform::FileDialogRequest::Open;
  request.owner = ownerWidget(ofn->hwndOwner);
  if (ofn->lpstrTitle) request.title = host::toQt(ofn->lpstrTitle);
  // The filter: pairs of zero-terminated description and patterns, then a zero.
  for (const char *p = ofn->lpstrFilter; p && *p;) {
    platform::FileFilter filter;
    filter.name = host::toQt(p);
    p += std::strlen(p) + 1;
    // A description without patterns ends the list and is dropped.
    if (!*p) break;
    for (const QString &pattern : host::toQt(p).split(QLatin1Char(';'), Qt::SkipEmptyParts))
      filter.patterns << pattern.trimmed();
    p += std::strlen(p) + 1;
    request.filters << filter;
  }
  // The record counts filters from 1, the request from 0. A number out of range leaves the
  // request's default.
  if (ofn->nFilterIndex >= 1 && ofn->nFilterIndex <= uint32_t(request.filters.size()))
    request.filterIndex = int(ofn->nFilterIndex - 1);
  if (ofn->lpstrDefExt) request.defaultExtension = host::toQt(ofn->lpstrDefExt);
  // File names are the system's own bytes, not Windows-1252 like the texts.
  request.fileName = QFile::decodeName(QByteArray(ofn->lpstrFile, int(strnlen(ofn->lpstrFile, ofn->nMaxFile))));
  if (ofn->lpstrInitialDir) request.directory = QFile::decodeName(ofn->lpstrInitialDir);
  request.fileMustExist = !save && (ofn->Flags & TOOL_OFN_FILEMUSTEXIST);
  request.pathMustExist = (ofn->Flags & TOOL_OFN_PATHMUSTEXIST) != 0;
  request.confirmOverwrite = save && (ofn->Flags & TOOL_OFN_OVERWRITEPROMPT);
  labelsFromTemplate(*ofn, request);

  const std::optional<QString> chosen = platform::fileDialogService().run(request);
  if (!chosen || chosen->isEmpty()) return false;
  const std::string path = QFile::encodeName(*chosen).toStdString();
  // The path needs room for its closing zero: a buffer of 8 takes 7 bytes. The offsets below are
  // 16 bits wide, hence the second limit. A refused path leaves the buffer unchanged.
  if (path.size() + 1 > ofn->nMaxFile || path.size() > 65535) return false;
  std::memcpy(ofn->lpstrFile, path.c_str(), path.size() + 1);
  const size_t slash = path.rfind('/');
  const size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
  const size_t dot = path.rfind('.');
  ofn->nFileOffset = uint16_t(nameStart);
  // For "/tmp/a.txt" the name starts at 5 and the extension at 7. A dot in a folder name or at the
  // start of the name, as in "/tmp/.a", counts as no extension and gives 0.
  ofn->nFileExtension = uint16_t(dot != std::string::npos && dot > nameStart ? dot + 1 : 0);
  if (ofn->lpstrFileTitle && ofn->nMaxFileTitle > 0) {
    const std::string title = path.substr(nameStart);
    // A title that is too long is cut to leave room for the closing zero; unlike the path it does
    // not make the call fail.
    const size_t n = std::min<size_t>(title.size(), ofn->nMaxFileTitle - 1);
    std::memcpy(ofn->lpstrFileTitle, title.data(), n);
    ofn->lpstrFileTitle[n] = '\0';
  }
  return true;
}

}  // namespace mervak
