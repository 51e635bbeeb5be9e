#include "platform/filedialog.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>

#include "platform/messagebox.h"
#include "platform/qttexts.h"

namespace platform {

namespace {

QtFileDialogs &qtService() {
  static QtFileDialogs service;
  return service;
}

FileDialogService *g_service = nullptr;

QString baseDir(const FileDialogRequest &r) {
  return r.directory.isEmpty() ? QDir::currentPath() : r.directory;
}

QString filterString(const FileFilter &f) {
  return QStringLiteral("%1 (%2)").arg(f.name, f.patterns.join(QLatin1Char(' ')));
}

// QFileDialog with the rules of checkFileChoice applied before it closes.
class RuledFileDialog : public QFileDialog {
 public:
  RuledFileDialog(const FileDialogRequest &r, QWidget *parent)
      : QFileDialog(parent, r.title, baseDir(r)), request_(r) {}

  void accept() override {
    const QStringList sel = selectedFiles();
    if (sel.isEmpty()) return;
    const QFileInfo fi(sel.front());
    if (fi.isDir()) {  // a folder typed or chosen: go into it
      setDirectory(fi.absoluteFilePath());
      return;
    }
    const QString path = completeFileChoice(request_, sel.front());
    if (!checkFileChoice(request_, path)) return;
    chosen_ = path;
    QDialog::accept();
  }
  QString chosen_;

 private:
  FileDialogRequest request_;
};

}  // namespace

QString completeFileChoice(const FileDialogRequest &request, const QString &typed) {
  QString path = typed.trimmed();
  if (path.isEmpty()) return path;
  if (QDir::isRelativePath(path)) path = QDir(baseDir(request)).filePath(path);
  path = QDir::cleanPath(path);
  const QString name = QFileInfo(path).fileName();
  if (!request.defaultExtension.isEmpty() && !name.contains(QLatin1Char('.')))
    path += QLatin1Char('.') + request.defaultExtension;
  return path;
}

bool checkFileChoice(const FileDialogRequest &request, const QString &path) {
  if (path.isEmpty()) return false;
  const QFileInfo fi(path);
  const QString shown = QDir::toNativeSeparators(path);
  if (request.pathMustExist && !fi.absoluteDir().exists()) {
    MessageBox(request.owner,
               QStringLiteral("%1\nPfad nicht gefunden.\nÜberprüfen Sie, ob der richtige Pfad "
                              "angegeben wurde.").arg(shown),
               request.title, MB_OK | MB_ICONEXCLAMATION);
    return false;
  }
  if (fi.isDir()) {
    MessageBox(request.owner,
               QStringLiteral("%1\nDies ist ein Verzeichnis, keine Datei.").arg(shown),
               request.title, MB_OK | MB_ICONEXCLAMATION);
    return false;
  }
  if (request.mode == FileDialogRequest::Open) {
    if (request.fileMustExist && !fi.exists()) {
      MessageBox(request.owner,
                 QStringLiteral("%1\nDatei nicht gefunden.\nÜberprüfen Sie, ob der richtige "
                                "Dateiname angegeben wurde.").arg(shown),
                 request.title, MB_OK | MB_ICONEXCLAMATION);
      return false;
    }
    return true;
  }
  if (request.confirmOverwrite && fi.exists()) {
    return MessageBox(request.owner,
                      QStringLiteral("%1 existiert bereits.\nMöchten Sie die Datei ersetzen?").arg(shown),
                      request.title, MB_YESNO | MB_ICONEXCLAMATION | MB_DEFBUTTON2) == IDYES;
  }
  return true;
}

FileDialogService &fileDialogService() { return g_service ? *g_service : qtService(); }

FileDialogService *setFileDialogService(FileDialogService *service) {
  FileDialogService *prev = g_service;
  g_service = service;
  return prev;
}

std::optional<QString> QtFileDialogs::run(const FileDialogRequest &request) {
  if (!qobject_cast<QApplication *>(QCoreApplication::instance())) return std::nullopt;
  installGermanQtTexts();
  RuledFileDialog dlg(request, request.owner);
  dlg.setOption(QFileDialog::DontUseNativeDialog, true);
  // The overwrite question is ours (checkFileChoice), after the extension is added.
  dlg.setOption(QFileDialog::DontConfirmOverwrite, true);
  dlg.setAcceptMode(request.mode == FileDialogRequest::Save ? QFileDialog::AcceptSave
                                                            : QFileDialog::AcceptOpen);
  // Existence is checked by our rules too, after the default extension is added.
  dlg.setFileMode(QFileDialog::AnyFile);
  QStringList filters;
  for (const FileFilter &f : request.filters) filters << filterString(f);
  if (!filters.isEmpty()) {
    dlg.setNameFilters(filters);
    if (request.filterIndex >= 0 && request.filterIndex < filters.size())
      dlg.selectNameFilter(filters.at(request.filterIndex));
  }
  if (!request.fileName.isEmpty()) dlg.selectFile(request.fileName);
  const auto label = [&](QFileDialog::DialogLabel role, const QString &asked, const QString &standard) {
    dlg.setLabelText(role, asked.isEmpty() ? standard : asked);
  };
  label(QFileDialog::LookIn, request.directoriesLabel, QStringLiteral("&Verzeichnisse"));
  label(QFileDialog::FileName, request.fileNameLabel, QStringLiteral("Datei&name"));
  label(QFileDialog::FileType, request.fileTypesLabel, QStringLiteral("Datei&typen"));
  label(QFileDialog::Accept, request.acceptLabel, QStringLiteral("&ok"));
  label(QFileDialog::Reject, request.rejectLabel, QStringLiteral("&abbruch"));
  // Qt gives the folder and type labels no buddy, so their "&" would show as
  // it stands instead of marking the key.
  for (const auto &[labelName, fieldName] : {std::pair{"lookInLabel", "lookInCombo"},
                                             std::pair{"fileNameLabel", "fileNameEdit"},
                                             std::pair{"fileTypeLabel", "fileTypeCombo"}}) {
    auto *l = dlg.findChild<QLabel *>(QLatin1String(labelName));
    auto *field = dlg.findChild<QWidget *>(QLatin1String(fieldName));
    if (l && field && !l->buddy()) l->setBuddy(field);
  }
  dlg.setWindowModality(Qt::ApplicationModal);
  if (dlg.exec() != QDialog::Accepted || dlg.chosen_.isEmpty()) return std::nullopt;
  return dlg.chosen_;
}

ScriptedFileDialogs::ScriptedFileDialogs() : previous_(setFileDialogService(this)) {}

ScriptedFileDialogs::~ScriptedFileDialogs() { setFileDialogService(previous_); }

std::optional<QString> ScriptedFileDialogs::run(const FileDialogRequest &request) {
  requests_.push_back(request);
  while (!script_.empty()) {
    const std::optional<QString> typed = script_.front();
    script_.pop_front();
    if (!typed) return std::nullopt;
    const QString path = completeFileChoice(request, *typed);
    if (checkFileChoice(request, path)) return path;
  }
  return std::nullopt;
}

namespace {

QString runSimple(FileDialogRequest::Mode mode, QWidget *owner, const QString &title,
                  const QList<FileFilter> &filters, const QString &ext, const QString &fileName) {
  FileDialogRequest r;
  r.mode = mode;
  r.owner = owner;
  r.title = title;
  r.filters = filters;
  r.defaultExtension = ext;
  if (!fileName.isEmpty() && (fileName.endsWith(QLatin1Char('/')) || QFileInfo(fileName).isDir())) {
    r.directory = fileName;  // a folder: the dialog starts there with an empty name
  } else {
    r.fileName = fileName;
    if (fileName.contains(QLatin1Char('/'))) r.directory = QFileInfo(fileName).absolutePath();
  }
  const auto chosen = fileDialogService().run(r);
  return chosen ? *chosen : QString();
}

}  // namespace

QString getOpenFileName(QWidget *owner, const QString &title, const QList<FileFilter> &filters,
                        const QString &defaultExtension, const QString &fileName) {
  return runSimple(FileDialogRequest::Open, owner, title, filters, defaultExtension, fileName);
}

QString getSaveFileName(QWidget *owner, const QString &title, const QList<FileFilter> &filters,
                        const QString &defaultExtension, const QString &fileName) {
  return runSimple(FileDialogRequest::Save, owner, title, filters, defaultExtension, fileName);
}

}  // namespace platform
