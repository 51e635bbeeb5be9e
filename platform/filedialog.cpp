/*
 * Runs open and save dialogs under one set of rules, whichever service is installed. A request
 * first gets its start folder; what the user types is then completed to a path and checked, and a
 * refusal keeps the Qt dialog open or moves the scripted one to its next answer. Completion has to
 * come before the check, because the added extension decides which file is tested. The installed
 * service and the remembered start folders are shared by the whole process.
 */
#include "platform/filedialog.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHash>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QLabel>
#include <QListView>
#include <QLocale>
#include <QScreen>
#include <QSplitter>
#include <QTreeView>

#include <algorithm>
#include <array>

#include "platform/messagebox.h"
#include "platform/qttexts.h"

namespace platform {

namespace {

QtFileDialogs &qtService() {
  static QtFileDialogs service;
  return service;
}

// Null stands for the Qt service. The pointer is not owned, so whoever installs a service must
// keep it alive until another one is set.
FileDialogService *g_service = nullptr;

QString baseDir(const FileDialogRequest &r) { return r.directory.isEmpty() ? QDir::currentPath() : r.directory; }

QString filterString(const FileFilter &f) {
  return QStringLiteral("%1 (%2)").arg(f.name, f.patterns.join(QLatin1Char(' ')));
}

const QLocale &deutsch() {
  static const QLocale l(QLocale::German, QLocale::Germany);
  return l;
}

// The file system model's texts, with German dates and sizes (the model takes
// them from the system locale, which may be any).
class DeutscheDateiListe : public QIdentityProxyModel {
 public:
  using QIdentityProxyModel::QIdentityProxyModel;
  QVariant data(const QModelIndex &index, int role) const override {
    // QFileSystemModel has the size in column 1 and the date in column 3. A folder's size cell
    // falls through to the model's own text.
    if (role == Qt::DisplayRole && (index.column() == 1 || index.column() == 3)) {
      if (const auto *fs = qobject_cast<const QFileSystemModel *>(sourceModel())) {
        const QModelIndex quelle = mapToSource(index);
        if (index.column() == 3) return fileListDate(fs->lastModified(quelle));
        if (!fs->isDir(quelle)) return fileListSize(fs->size(quelle));
      }
    }
    return QIdentityProxyModel::data(index, role);
  }
};

// QFileDialog with the rules of checkFileChoice applied before it closes.
class RuledFileDialog : public QFileDialog {
 public:
  RuledFileDialog(const FileDialogRequest &r, QWidget *parent)
      : QFileDialog(parent, r.title, baseDir(r)), request_(r) {}

  // Wide enough for the columns of the file list and the places beside it.
  void showEvent(QShowEvent *e) override {
    QFileDialog::showEvent(e);
    // A dialog can be shown more than once; the flag keeps a later show from undoing the size the
    // user gave it.
    if (breitGemacht_) return;
    breitGemacht_ = true;
    const QFontMetrics fm(font());
    const int datum = fm.horizontalAdvance(fileListDate(QDateTime(QDate(2000, 9, 28), QTime(22, 22)))) + 24;
    // The minimum widths are measured from sample texts in the current font, here "999,0 GB", plus
    // room for the cell margins.
    const int groesse = fm.horizontalAdvance(fileListSize(qint64(999) * 1024 * 1024 * 1024)) + 24;
    const int typ = fm.horizontalAdvance(QStringLiteral("Verzeichnis")) * 2;
    const int name = fm.horizontalAdvance(QLatin1Char('x')) * 32;
    int seite = 0;
    if (auto *orte = findChild<QListView *>(QStringLiteral("sidebar"))) {
      for (int i = 0; orte->model() && i < orte->model()->rowCount(); ++i)
        seite = std::max(seite, orte->sizeHintForIndex(orte->model()->index(i, 0)).width());
      seite += 2 * orte->frameWidth() + 8;
    }
    // The dialog only grows from its present size, then is cut to the screen, so on a small screen
    // the columns may get less than they ask for.
    QSize soll(std::max(width(), seite + name + groesse + typ + datum + 60), std::max(height(), 420));
    if (const QScreen *s = screen()) soll = soll.boundedTo(s->availableGeometry().size());
    resize(soll);
    if (auto *teiler = findChild<QSplitter *>(QStringLiteral("splitter")); teiler && seite > 0) {
      const int gesamt = std::max(1, teiler->width());
      teiler->setSizes({seite, std::max(1, gesamt - seite)});
    }
    // In the order of the model's columns 0 to 3. spaltenAnpassen reads these values, so they must
    // be set before it runs.
    mindestBreiten_ = {name, groesse, typ, datum};
    spaltenAnpassen();
    // The entries of a folder arrive later: their widths count then.
    if (auto *proxy = qobject_cast<QAbstractProxyModel *>(proxyModel()))
      if (auto *fs = qobject_cast<QFileSystemModel *>(proxy->sourceModel()))
        connect(fs, &QFileSystemModel::directoryLoaded, this, [this] { spaltenAnpassen(); });
  }

  // Each column as wide as its entries (at least its minimum), the name the rest.
  void spaltenAnpassen() {
    auto *liste = findChild<QTreeView *>(QStringLiteral("treeView"));
    // The list is found by the object name Qt gives it; without it the columns simply keep their
    // widths.
    if (!liste) return;
    QHeaderView *kopf = liste->header();
    int rest = liste->viewport()->width();
    for (int c = 1; c <= 3; ++c) {
      // The widest entry counts up to 320 pixels, but the minimum wins over that cap: with a
      // minimum of 90, a hint of 500 gives 320 and a hint of 40 gives 90. The cast is needed
      // because QTreeView makes sizeHintForColumn protected.
      const int w =
          std::max(mindestBreiten_[c], std::min(static_cast<QAbstractItemView *>(liste)->sizeHintForColumn(c), 320));
      kopf->resizeSection(c, w);
      rest -= w;
    }
    // A viewport of 700 with columns of 90, 120 and 150 leaves 340 for the name. If less than the
    // minimum is left, the name keeps its minimum and the list scrolls sideways.
    kopf->resizeSection(0, std::max(mindestBreiten_[0], rest));
  }

  // Returning without calling the base class leaves the dialog open, which is how a refused choice
  // lets the user try again.
  void accept() override {
    const QStringList sel = selectedFiles();
    if (sel.isEmpty()) return;
    const QFileInfo fi(sel.front());
    if (fi.isDir()) {  // a folder typed or chosen: go into it
      setDirectory(fi.absoluteFilePath());
      return;
    }
    // Done after the folder test, so that typing the name of an existing folder opens it instead
    // of getting an extension.
    const QString path = completeFileChoice(request_, sel.front());
    if (!checkFileChoice(request_, path)) return;
    // Kept separately because selectedFiles would still give the name as typed, without the added
    // extension.
    chosen_ = path;
    // Goes past QFileDialog::accept on purpose: its own checks would test the name before
    // completion.
    QDialog::accept();
  }
  QString chosen_;

 private:
  FileDialogRequest request_;
  bool breitGemacht_ = false;
  std::array<int, 4> mindestBreiten_{};
};

}  // namespace

// With the folder /data and the extension "pln", "plan" becomes /data/plan.pln, while "plan.old"
// and "plan." stay as they are because they already hold a dot. Blank input gives an empty path,
// which checkFileChoice refuses.
QString completeFileChoice(const FileDialogRequest &request, const QString &typed) {
  QString path = typed.trimmed();
  if (path.isEmpty()) return path;
  if (QDir::isRelativePath(path)) path = QDir(baseDir(request)).filePath(path);
  path = QDir::cleanPath(path);
  // Only the last part of the path is searched for a dot, so a folder such as /a.b does not stop
  // the extension from being added.
  const QString name = QFileInfo(path).fileName();
  if (!request.defaultExtension.isEmpty() && !name.contains(QLatin1Char('.')))
    path += QLatin1Char('.') + request.defaultExtension;
  return path;
}

bool checkFileChoice(const FileDialogRequest &request, const QString &path) {
  // Refused without a message, as there is no name to show.
  if (path.isEmpty()) return false;
  const QFileInfo fi(path);
  const QString shown = QDir::toNativeSeparators(path);
  // Tested before the file itself, so that a wrong folder is reported as such and not as a missing
  // file.
  if (request.pathMustExist && !fi.absoluteDir().exists()) {
    MessageBox(request.owner,
               QStringLiteral("%1\nPfad nicht gefunden.\nÜberprüfen Sie, ob der richtige Pfad "
                              "angegeben wurde.")
                   .arg(shown),
               request.title, MB_OK | MB_ICONEXCLAMATION);
    return false;
  }
  // Applies to saving as well, and completion may have produced this name: "plan" can turn into an
  // existing folder plan.pln.
  if (fi.isDir()) {
    MessageBox(request.owner, QStringLiteral("%1\nDies ist ein Verzeichnis, keine Datei.").arg(shown), request.title,
               MB_OK | MB_ICONEXCLAMATION);
    return false;
  }
  if (request.mode == FileDialogRequest::Open) {
    if (request.fileMustExist && !fi.exists()) {
      MessageBox(request.owner,
                 QStringLiteral("%1\nDatei nicht gefunden.\nÜberprüfen Sie, ob der richtige "
                                "Dateiname angegeben wurde.")
                     .arg(shown),
                 request.title, MB_OK | MB_ICONEXCLAMATION);
      return false;
    }
    return true;
  }
  // "Nein" is the default button, so a hasty Enter does not replace the file; every answer but
  // IDYES refuses the choice.
  if (request.confirmOverwrite && fi.exists()) {
    return MessageBox(request.owner,
                      QStringLiteral("%1 existiert bereits.\nMöchten Sie die Datei ersetzen?").arg(shown),
                      request.title, MB_YESNO | MB_ICONEXCLAMATION | MB_DEFBUTTON2) == IDYES;
  }
  return true;
}

QString fileListDate(const QDateTime &time) {
  if (!time.isValid()) return QString();
  return deutsch().toString(time, QStringLiteral("d. MMM yyyy hh:mm"));
}

// Units step by 1024 with one decimal: 2621440 bytes are 2560 KB, which becomes "2,5 MB". Below
// 1024 the exact count is shown, and beyond TB the number just keeps growing.
QString fileListSize(qint64 bytes) {
  if (bytes < 1024) return QStringLiteral("%1 Bytes").arg(bytes);
  static const char *const einheiten[] = {"KB", "MB", "GB", "TB"};
  double wert = double(bytes) / 1024.0;
  int e = 0;
  while (wert >= 1024.0 && e < 3) {
    wert /= 1024.0;
    ++e;
  }
  return deutsch().toString(wert, 'f', 1) + QLatin1Char(' ') + QLatin1String(einheiten[e]);
}

namespace {
QHash<QString, QString> &startFolders() {
  static QHash<QString, QString> h;
  return h;
}
}  // namespace

void setStartFolder(const QString &defaultExtension, const QString &folder) {
  if (folder.isEmpty())
    startFolders().remove(defaultExtension);
  else
    startFolders().insert(defaultExtension, folder);
}

FileDialogRequest withStartFolder(FileDialogRequest r) {
  // A folder in the request or an absolute file name wins over the remembered folder.
  if (r.directory.isEmpty() && !QFileInfo(r.fileName).isAbsolute()) {
    const QString f = startFolders().value(r.defaultExtension);
    // A remembered folder that has since been removed is passed over, and the dialog starts in the
    // current one.
    if (!f.isEmpty() && QFileInfo(f).isDir()) r.directory = f;
  }
  return r;
}

FileDialogService &fileDialogService() { return g_service ? *g_service : qtService(); }

// The answer is null when the Qt service was active; handing it back later restores exactly that
// state.
FileDialogService *setFileDialogService(FileDialogService *service) {
  FileDialogService *prev = g_service;
  g_service = service;
  return prev;
}

std::optional<QString> QtFileDialogs::run(const FileDialogRequest &asked) {
  // Widgets need a QApplication; without one the call counts as cancelled.
  if (!qobject_cast<QApplication *>(QCoreApplication::instance())) return std::nullopt;
  // Must come before the dialog is built, since its constructor takes the start folder.
  const FileDialogRequest request = withStartFolder(asked);
  installGermanQtTexts();
  RuledFileDialog dlg(request, request.owner);
  // The rules, the proxy model and the lookups by object name below all depend on Qt's own widget
  // dialog.
  dlg.setOption(QFileDialog::DontUseNativeDialog, true);
  dlg.setProxyModel(new DeutscheDateiListe(&dlg));
  // The overwrite question is ours (checkFileChoice), after the extension is added.
  dlg.setOption(QFileDialog::DontConfirmOverwrite, true);
  dlg.setAcceptMode(request.mode == FileDialogRequest::Save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  // Existence is checked by our rules too, after the default extension is added.
  dlg.setFileMode(QFileDialog::AnyFile);
  QStringList filters;
  for (const FileFilter &f : request.filters) filters << filterString(f);
  if (!filters.isEmpty()) {
    dlg.setNameFilters(filters);
    // An index out of range is ignored and leaves Qt's own choice of filter.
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
  for (const auto &[labelName, fieldName] :
       {std::pair{"lookInLabel", "lookInCombo"}, std::pair{"fileNameLabel", "fileNameEdit"},
        std::pair{"fileTypeLabel", "fileTypeCombo"}}) {
    auto *l = dlg.findChild<QLabel *>(QLatin1String(labelName));
    auto *field = dlg.findChild<QWidget *>(QLatin1String(fieldName));
    if (l && field && !l->buddy()) l->setBuddy(field);
  }
  dlg.setWindowModality(Qt::ApplicationModal);
  // Only a path that passed the rules is in chosen_, so it is answered instead of Qt's selection.
  if (dlg.exec() != QDialog::Accepted || dlg.chosen_.isEmpty()) return std::nullopt;
  return dlg.chosen_;
}

ScriptedFileDialogs::ScriptedFileDialogs() : previous_(setFileDialogService(this)) {}

// Puts back what was installed before, so nested instances must end in reverse order of their
// creation.
ScriptedFileDialogs::~ScriptedFileDialogs() { setFileDialogService(previous_); }

std::optional<QString> ScriptedFileDialogs::run(const FileDialogRequest &asked) {
  const FileDialogRequest request = withStartFolder(asked);
  // Recorded with the start folder already filled in, so a test sees the folder the dialog would
  // really use.
  requests_.push_back(request);
  while (!script_.empty()) {
    const std::optional<QString> typed = script_.front();
    script_.pop_front();
    // A scripted cancel ends this run only; answers after it wait for the next dialog.
    if (!typed) return std::nullopt;
    const QString path = completeFileChoice(request, *typed);
    if (checkFileChoice(request, path)) return path;
  }
  return std::nullopt;
}

namespace {

QString runSimple(FileDialogRequest::Mode mode, QWidget *owner, const QString &title, const QList<FileFilter> &filters,
                  const QString &ext, const QString &fileName) {
  FileDialogRequest r;
  r.mode = mode;
  r.owner = owner;
  r.title = title;
  r.filters = filters;
  r.defaultExtension = ext;
  // A trailing slash marks a folder even when it does not exist; without one the name must be an
  // existing folder to count as such.
  if (!fileName.isEmpty() && (fileName.endsWith(QLatin1Char('/')) || QFileInfo(fileName).isDir())) {
    r.directory = fileName;  // a folder: the dialog starts there with an empty name
  } else {
    r.fileName = fileName;
    // A name with a folder part sets the start folder too, which keeps withStartFolder from
    // putting the remembered one in its place.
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
