// Watches one file for what another program saves there: the file and its
// folder (a save through a temporary file replaces the file), with the events
// of one save joined into one signal. A change is one of the content: identity,
// size or modification time, never the status-change time (chmod changes nothing).
#pragma once

#include <QFileSystemWatcher>
#include <QObject>
#include <QString>
#include <QTimer>

#include <cstdint>

namespace platform {

class DateiWaechter : public QObject {
  Q_OBJECT
 public:
  explicit DateiWaechter(QObject *parent = nullptr);

  // Watches the file; an empty name stops. Its present state counts as seen.
  void beobachten(const QString &datei);
  const QString &datei() const { return datei_; }
  // The file's present state counts as seen: a change up to now gives no signal.
  void gesehen();
  // Whether the file changed since it was last seen.
  bool veraendert() const;

 signals:
  // The file changed since it was last seen (once per save; it is then seen).
  void geaendert();

 private:
  struct Stempel {
    bool da = false;
    uint64_t geraet = 0, inode = 0, groesse = 0;
    int64_t mtimeNs = 0;
    bool operator==(const Stempel &) const = default;
  };
  Stempel jetzt() const;
  void pfadeSetzen();
  void pruefen();

  QFileSystemWatcher waechter_;
  QTimer takt_;
  QString datei_;
  Stempel gesehen_;
};

}  // namespace platform
