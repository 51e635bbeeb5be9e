// The dialog "Zug starten".
#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "modul.h"
#include "platform/messagebox.h"
#include "platform/tests/testregistry.h"
#include "uikit/dialog.h"

// Drives the modal train-start dialog from inside its own event loop and checks what it hands back
// through the name and colour references. Each test queues a zero-delay timer first, then makes
// the blocking dialog call; the timer's lambda finds the active modal widget and clicks its
// buttons.
class ZugStartenTest : public QObject {
  Q_OBJECT
 private slots:
  void leererNameBleibtOffen() {
    platform::ScriptedMessageBoxes boxen;
    std::string name = "Zug #4";
    int farbe = -1;
    QStringList gesehen;
    // Must be queued before the dialog call, which returns only once the lambda has closed the
    // dialog.
    QTimer::singleShot(0, [&] {
      QWidget *d = QApplication::activeModalWidget();
      QVERIFY(d);
      gesehen << d->windowTitle();
      auto *edit = qobject_cast<QLineEdit *>(FindControl(d, 103));
      auto *liste = qobject_cast<QListWidget *>(FindControl(d, 104));
      gesehen << edit->text() << QString::number(liste->count()) << liste->currentItem()->text();
      edit->setText(QStringLiteral("   "));
      qobject_cast<QPushButton *>(FindControl(d, 1))->click();  // refused, the dialog stays
      gesehen << (d->isVisible() ? QStringLiteral("offen") : QStringLiteral("zu"));
      edit->setText(QStringLiteral("  Güterzug 7 "));
      liste->setCurrentRow(4);
      qobject_cast<QPushButton *>(FindControl(d, 1))->click();
    });
    QVERIFY(ZugStartenDialogZeigen(nullptr, name, farbe));
    // Values noted before any edit: the incoming colour -1 shows as "keine", one of six rows.
    QCOMPARE(gesehen, (QStringList{QStringLiteral("Zug starten"), QStringLiteral("Zug #4"), QStringLiteral("6"),
                                   QStringLiteral("keine"), QStringLiteral("offen")}));
    // One box for two clicks: only the blank name was refused.
    QCOMPARE(boxen.boxes().size(), size_t(1));
    QCOMPARE(boxen.last().caption, QStringLiteral("Mooooment"));
    QCOMPARE(boxen.last().text, QStringLiteral("Einen Namen sollte das Kind schon haben"));
    // The outer blanks are trimmed, and the umlaut comes back as the single cp1252 byte FC.
    QCOMPARE(name, std::string("G\xFCterzug 7"));
    QCOMPARE(farbe, 4);
  }

  void abbrechen() {
    std::string name = "Zug #5";
    int farbe = 0;
    QTimer::singleShot(0, [] {
      QWidget *d = QApplication::activeModalWidget();
      QVERIFY(d);
      qobject_cast<QPushButton *>(FindControl(d, 2))->click();
    });
    QVERIFY(!ZugStartenDialogZeigen(nullptr, name, farbe));
    // Cancelling leaves the caller's name as it was.
    QCOMPARE(name, std::string("Zug #5"));
  }
};

REGISTER_TEST(ZugStartenTest);
#include "zugstarten_test.moc"
