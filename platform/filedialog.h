// The file-dialog service: open and save dialogs. Programs get the Qt
// implementation; tests install ScriptedFileDialogs, which records the requests
// and answers scripted paths (or cancel).
//
// The rules of the dialog (default extension, the file must exist for open, the
// folder must exist, overwrite confirmation for save) are applied by
// checkFileChoice() for both implementations; its questions go through the
// message-box service.
#pragma once

#include <QList>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <deque>
#include <optional>
#include <vector>

class QWidget;

namespace platform {

struct FileFilter {
  QString name;          // "Fahrplan-Dateien"
  QStringList patterns;  // {"*.pln"}
};

struct FileDialogRequest {
  enum Mode { Open, Save };
  Mode mode = Open;
  QWidget *owner = nullptr;
  QString title;
  QList<FileFilter> filters;
  int filterIndex = 0;        // the filter selected at the start
  QString defaultExtension;   // without the dot ("pln"); empty: none
  QString fileName;           // the name field at the start (may carry a folder)
  QString directory;          // the folder at the start; empty: the current one
  bool fileMustExist = true;  // open only
  bool pathMustExist = true;
  bool confirmOverwrite = true;  // save only
  // Texts of the dialog's labels and buttons; empty: the German ones of the
  // suite's file dialog template ("&Verzeichnisse", "Datei&name", "Datei&typen",
  // "&ok", "&abbruch"). A "&" marks the key of the label or button.
  QString directoriesLabel;  // the folder the list shows
  QString fileNameLabel;     // the file name field
  QString fileTypesLabel;    // the filter box
  QString acceptLabel;       // the button that takes the choice
  QString rejectLabel;       // the button that cancels
};

// What the user typed, made into a path: relative to the request's folder, with
// the default extension appended when the name has none.
QString completeFileChoice(const FileDialogRequest &request, const QString &typed);

// Checks a completed choice against the rules; answers false (after telling the
// user, or after a "Nein" to the overwrite question) when the dialog must stay open.
bool checkFileChoice(const FileDialogRequest &request, const QString &path);

class FileDialogService {
 public:
  virtual ~FileDialogService() = default;
  // The chosen absolute path, or nullopt when the user cancelled.
  virtual std::optional<QString> run(const FileDialogRequest &request) = 0;
};

FileDialogService &fileDialogService();
// nullptr: back to the Qt one; answers the previous service.
FileDialogService *setFileDialogService(FileDialogService *service);

// The file list's texts in German: "5. März 2026 14:07", "0 Bytes", "1,5 KB".
QString fileListDate(const QDateTime &time);
QString fileListSize(qint64 bytes);

// QFileDialog (not the desktop's native one, so that our rules apply), wide
// enough for its columns, with the file list's dates and sizes in German.
class QtFileDialogs : public FileDialogService {
 public:
  std::optional<QString> run(const FileDialogRequest &request) override;
};

// For tests: installs itself for its lifetime. Each answer is what the user
// typed (run through completeFileChoice/checkFileChoice; an answer the rules
// refuse makes the dialog take the next one) or a cancel. With no answers
// left the dialog is cancelled.
class ScriptedFileDialogs : public FileDialogService {
 public:
  ScriptedFileDialogs();
  ~ScriptedFileDialogs() override;
  ScriptedFileDialogs(const ScriptedFileDialogs &) = delete;
  ScriptedFileDialogs &operator=(const ScriptedFileDialogs &) = delete;

  void answer(const QString &typed) { script_.push_back(typed); }
  void cancel() { script_.push_back(std::nullopt); }

  const std::vector<FileDialogRequest> &requests() const { return requests_; }
  const FileDialogRequest &last() const { return requests_.back(); }
  size_t pendingAnswers() const { return script_.size(); }

  std::optional<QString> run(const FileDialogRequest &request) override;

 private:
  FileDialogService *previous_;
  std::deque<std::optional<QString>> script_;
  std::vector<FileDialogRequest> requests_;
};

// The folder a dialog for files of this default extension ("bf") starts in
// when its request names none: what the program remembers of the last folder
// of that kind (also for the dialogs of a library it loads). Empty: the
// current folder. Both services apply it.
void setStartFolder(const QString &defaultExtension, const QString &folder);
FileDialogRequest withStartFolder(FileDialogRequest request);

// Shortcuts through the installed service; an empty string means cancel.
QString getOpenFileName(QWidget *owner, const QString &title, const QList<FileFilter> &filters,
                        const QString &defaultExtension, const QString &fileName = QString());
QString getSaveFileName(QWidget *owner, const QString &title, const QList<FileFilter> &filters,
                        const QString &defaultExtension, const QString &fileName = QString());

}  // namespace platform
