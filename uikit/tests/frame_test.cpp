/*
 * Tests the frame window with its menu bar, button bar, status line and document windows, using a
 * Frame built from small tables and Child windows that record what reaches them. A command goes
 * from a menu item or bar button to the active document window, and to the frame when that window
 * has not defined it; hovering an item or pressing a button shows its hint in the status line.
 * Activating a document window also swaps the edit menu in the bar. Some results come only with
 * the event loop, so the tests wait for the frame to be exposed and use the QTRY macros.
 */
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QTest>

#include "platform/messagebox.h"
#include "platform/resources.h"
#include "platform/tests/testregistry.h"
#include "uikit/mdiwindow.h"

namespace {

// An entry without names is a gap. Gaps take up an index as well, so ButtonArray[2] is 301 and
// ButtonArray[4] is 701 in the tests below.
const RZeilenButtonDef kButtons[] = {
    {"but_bf_n", "but_bf_g", 201},
    {nullptr, nullptr, 0},
    {"but_zugstart_n", "but_zugstart_g", 301},
    {"but_zugstop_n", "but_zugstop_g", 303},
    {"but_zugliste_n", "but_zugliste_g", 701},
    {nullptr, nullptr, 0},
    {"but_hilfe_n", "but_hilfe_g", 901},
};
const RButtonZeileDef kDef{kButtons, 7};

// Entries of one popup share its title, and the popups stand in the bar in the order in which
// their titles first appear. Id 0 without a label is a separator. A key named behind the tab is
// mere text unless MF_TASTE is set.
const std::vector<RMenueEintrag> kMenu = {
    {101, "&Datei", "&Neu\tStrg+N", MF_TASTE},
    {0, "&Datei", nullptr},
    {24340, "&Datei", "Be&enden"},
    {151, "Daten&bank", "&Öffnen..."},
    {152, "Daten&bank", "&Schließen", MF_GRAYED},
    {701, "&Spezial", "Zug&liste"},
    {401, "&Optionen", "&allgemeines"},
    {24336, "&Fenster", "&nebeneinander\tShift+F4"},
    {901, "&Hilfe", "Inde&x\tF1", MF_HELP},
};

class Frame : public TNewMDIWindow {
 public:
  // Init comes before SetDefaultText, because the status line does not exist until Init has made
  // it. Called here, its virtual calls already reach Frame's overrides; during the base
  // constructor they would end in the base's own versions.
  Frame() : TNewMDIWindow(QStringLiteral("Fahrplan-Editor"), kMenu, kDef) {
    DefineCommand(701, [this] { frameCommands.push_back(701); });
    DefineCommand(101, [this] { frameCommands.push_back(101); });
    Init();
    StatusZeile->SetDefaultText(QStringLiteral("Fahrplan-Editor V0.2"));
  }
  // Ids other than 701 get the base's text, which here is the number in decimal and hex, such as
  // cm=101d=0065h.
  QString GetMenueBeschreibung(uint16_t cm) override {
    if (cm == 701) return QStringLiteral("Fenster mit Liste aller Züge öffnen");
    return TNewMDIWindow::GetMenueBeschreibung(cm);
  }
  bool CanClose() override { return mayClose; }
  std::vector<int> frameCommands;
  bool mayClose = false;
};

// A document window with an edit field to hold the focus and a log of commands and sizes. It
// defines 301 but not 701, which shows apart what the window takes itself and what goes on to the
// frame.
class Child : public TFahrplanMDIchild {
 public:
  Child(TNewMDIWindow *f, const QString &title, bool withMenu) : TFahrplanMDIchild(f, title), withMenu_(withMenu) {
    DefineCommand(301, [this] { commands.push_back(301); });
    edit = new QLineEdit(this);
  }
  // Returns a new popup on each call, or null for a window without an edit menu. The popup is
  // destroyed after a change of window, so a pointer to it must not be used beyond that.
  QMenu *LoadBearbeitenMenu() override {
    ++loads;
    if (!withMenu_) return nullptr;
    return MenueAusTabelle({{301, nullptr, "Zug &starten"}, {303, nullptr, "Zug &fertig"}});
  }
  void Size(int w, int h) override { sizes.emplace_back(w, h); }
  std::vector<int> commands;
  std::vector<std::pair<int, int>> sizes;
  int loads = 0;
  QLineEdit *edit;

 private:
  bool withMenu_;
};

QStringList menuTitles(QMenuBar *bar) {
  QStringList t;
  for (QAction *a : bar->actions()) t << a->text();
  return t;
}

}  // namespace

class FrameTest : public QObject {
  Q_OBJECT
 private slots:
  // Qt calls init before and cleanup after each test function. The interval is static and shared
  // by the status lines of the whole program, so it has to go back to 60000 for other tests.
  void init() { TAbstractStatusZeile::DefaultTimerInterval = 50; }
  void cleanup() { TAbstractStatusZeile::DefaultTimerInterval = 60000; }

  void layoutFollowsBarAndStatusLine() {
    Frame f;
    f.resize(700, 500);
    f.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f));
    QCOMPARE(f.ButtonZeile->Position, keine);
    QVERIFY(!f.StatusZeile->Sichtbar);
    // Bar and status line lie inside the client area, so its size s stays the same while they come
    // and go, and the expected rectangles below are worked out from it.
    const QSize s = f.ClientArea()->size();
    QCOMPARE(f.ClientWindow()->geometry(), QRect(QPoint(0, 0), s));

    f.ButtonZeile->SetPosition(oben);
    f.StatusZeile->SetSichtbar(true);
    // 24 x 22 buttons: 3 +26 +20 +26 +26 +26 +20 +26 -1 = 172, +4.
    QCOMPARE(f.ButtonZeile->Breite, int16_t(176));
    QCOMPARE(f.ButtonZeile->Hoehe, int16_t(26));
    // 49 is the left margin of 3, one button at 26 and one gap at 20.
    QCOMPARE(f.ButtonZeile->ButtonArray[2]->pos(), QPoint(49, 1));
    const int hS = f.StatusZeile->Height + 1;
    QCOMPARE(f.StatusZeile->geometry(), QRect(0, s.height() - hS, s.width(), hS));
    QCOMPARE(f.ButtonZeile->geometry(), QRect(0, 0, s.width(), 26));
    QCOMPARE(f.ClientWindow()->geometry(), QRect(0, 26, s.width(), s.height() - hS - 26));

    f.ButtonZeile->SetPosition(rechts);
    QCOMPARE(f.ButtonZeile->Breite, int16_t(28));
    // 28 is the button width of 24 plus 4. The status line keeps the full width, and an upright
    // bar gets the height left above it.
    QCOMPARE(f.ButtonZeile->geometry(), QRect(s.width() - 28, 0, 28, s.height() - hS));
    QCOMPARE(f.ClientWindow()->geometry(), QRect(0, 0, s.width() - 28, s.height() - hS));

    f.StatusZeile->SetSichtbar(false);
    QCOMPARE(f.StatusZeile->geometry(), QRect(0, 0, 0, 0));
    f.ButtonZeile->SetPosition(links);
    QCOMPARE(f.ClientWindow()->geometry(), QRect(28, 0, s.width() - 28, s.height()));

    QCOMPARE(f.minimumSize(), QSize(200, 200));
    f.resize(120, 90);
    QVERIFY(f.width() >= 200 && f.height() >= 200);
  }

  // The screenshot of a frame with bar and status line, for a look by eye.
  void screenshot() {
    Frame f;
    f.resize(640, 400);
    f.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f));
    f.ButtonZeile->SetPosition(oben);
    f.StatusZeile->SetSichtbar(true);
    auto *c = new Child(&f, QStringLiteral("Netz"), true);
    c->SubWindow()->resize(300, 200);
    c->SubWindow()->show();
    f.StatusZeile->SetHelpText(QStringLiteral("Fenster mit Liste aller Züge öffnen"));
    // The 20 ms let the frame repaint and stay below the 50 ms set in init, after which the
    // default text would replace the help text.
    QTest::qWait(20);
    const QImage img = f.grab().toImage();
    img.save(QStringLiteral(FAHRPLAN_BINARY_DIR "/uikit_frame.png"));
    // The bar's light grey and a button's black border where the numbers put them.
    const QPoint bar = f.ClientArea()->mapTo(&f, QPoint(0, 0));
    // The first button starts at (3, 1), so (2, 5) lies in the margin to its left and (4, 2) is
    // one pixel inside its corner.
    QCOMPARE(img.pixelColor(bar + QPoint(2, 5)), QColor(192, 192, 192));
    QCOMPARE(img.pixelColor(bar + QPoint(1 + 3, 1 + 1)), QColor(Qt::black));
  }

  void buttonPressShowsHintAndSendsCommand() {
    Frame f;
    f.resize(640, 400);
    f.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f));
    f.ButtonZeile->SetPosition(oben);
    f.StatusZeile->SetSichtbar(true);
    auto *c = new Child(&f, QStringLiteral("Linie rot"), false);
    c->SubWindow()->show();
    f.ClientWindow()->setActiveSubWindow(c->SubWindow());
    c->edit->setFocus();
    QTRY_VERIFY(c->edit->hasFocus());

    TSpeedButton *liste = f.ButtonZeile->ButtonArray[4];
    QCOMPARE(liste->cm, uint16_t(701));
    QTest::mousePress(liste, Qt::LeftButton);
    // Pressing shows the hint, releasing sets an empty text. The empty text starts the timer as
    // well, so the default text comes back 50 ms later.
    QCOMPARE(f.StatusZeile->HintText, QStringLiteral("Fenster mit Liste aller Züge öffnen"));
    QTest::mouseRelease(liste, Qt::LeftButton);
    QCOMPARE(f.StatusZeile->HintText, QString());
    QTRY_COMPARE_WITH_TIMEOUT(f.StatusZeile->HintText, QStringLiteral("Fahrplan-Editor V0.2"), 2000);
    // 701 is not the child's: it reached the frame. 301 is the child's.
    QCOMPARE(f.frameCommands, std::vector<int>{701});
    QTest::mouseClick(f.ButtonZeile->ButtonArray[2], Qt::LeftButton);
    QCOMPARE(c->commands, std::vector<int>{301});
    QCOMPARE(f.frameCommands, std::vector<int>{701});
    QVERIFY(c->edit->hasFocus());  // the bar never keeps the focus
    QCOMPARE(f.StatusZeile->HintText, QString());
  }

  void menuHintsAndDispatch() {
    Frame f;
    f.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f));
    f.StatusZeile->SetSichtbar(true);
    QCOMPARE(menuTitles(f.menuBar()),
             QStringList({"&Datei", "Daten&bank", "&Spezial", "&Optionen", "&Fenster", "&Hilfe"}));
    QVERIFY(!f.MenuAction(152)->isEnabled());
    QAction *neu = f.MenuAction(101);
    QMenu *datei = f.menuBar()->actions()[0]->menu();
    emit datei->hovered(neu);
    QCOMPARE(f.StatusZeile->HintText, QStringLiteral("cm=101d=0065h"));
    emit datei->hovered(datei->actions()[1]);  // the separator
    QCOMPARE(f.StatusZeile->HintText, QString());
    // A popup that opens; the mouse passing over the bar alone shows nothing.
    emit f.menuBar()->actions()[2]->menu()->aboutToShow();
    QCOMPARE(f.StatusZeile->HintText, QStringLiteral("Popup-Menü"));
    f.StatusZeile->SetHelpText(QStringLiteral("vorher"));
    emit f.menuBar()->hovered(f.menuBar()->actions()[3]);
    QCOMPARE(f.StatusZeile->HintText, QStringLiteral("vorher"));
    emit datei->aboutToHide();
    // Closing a popup brings the default text at once, with no wait for the timer.
    QCOMPARE(f.StatusZeile->HintText, QStringLiteral("Fahrplan-Editor V0.2"));
    neu->trigger();
    f.MenuAction(701)->trigger();
    QCOMPARE(f.frameCommands, (std::vector<int>{101, 701}));
    QCOMPARE(f.MenuAction(24336)->text(), QStringLiteral("&nebeneinander\tShift+F4"));
    f.MenuAction(24340)->trigger();  // the close query says no
    QVERIFY(f.isVisible());
    f.mayClose = true;
    // Closing hides the frame but does not destroy it, as f lives on the stack, so its status line
    // can still be used below.
    f.MenuAction(24340)->trigger();
    QVERIFY(!f.isVisible());
    // StatusZeile(text) from anywhere.
    StatusZeile(QStringLiteral("Zug fertig"));
    QCOMPARE(f.StatusZeile->HintText, QStringLiteral("Zug fertig"));
    // FC is ü in Windows-1252. The escape ends there, since n is not a hex digit.
    StatusZeile1252("gr\xFCn");
    QCOMPARE(f.StatusZeile->HintText, QStringLiteral("grün"));
  }

  void editMenuFollowsTheActiveWindow() {
    Frame f;
    f.resize(800, 600);
    f.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f));
    auto *a = new Child(&f, QStringLiteral("Netz"), true);
    auto *b = new Child(&f, QStringLiteral("Fehlerliste"), false);
    a->SubWindow()->show();
    b->SubWindow()->show();
    f.ClientWindow()->setActiveSubWindow(a->SubWindow());
    QTRY_COMPARE(f.ActiveChild(), a);
    QCOMPARE(TFahrplanMDIchild::BearbeitenMenuPos, 2);
    QVERIFY(TFahrplanMDIchild::IsBearbeitenMenueDrin);
    QCOMPARE(menuTitles(f.menuBar()).mid(0, 4), QStringList({"&Datei", "Daten&bank", "&Bearbeiten", "&Spezial"}));
    // Its items dispatch to the window.
    QMenu *edit = f.menuBar()->actions()[2]->menu();
    edit->actions()[0]->trigger();
    QCOMPARE(a->commands, std::vector<int>{301});

    f.ClientWindow()->setActiveSubWindow(b->SubWindow());
    // Window b has no edit menu, so switching to it has to take a's out again; the bar is back at
    // the six titles of the table.
    QTRY_COMPARE(f.ActiveChild(), b);
    QVERIFY(!TFahrplanMDIchild::IsBearbeitenMenueDrin);
    QVERIFY(!menuTitles(f.menuBar()).contains("&Bearbeiten"));
    QCOMPARE(menuTitles(f.menuBar()).size(), 6);

    // Maximised: position 3 in the counting of the original, the third place here.
    a->SubWindow()->showMaximized();
    f.ClientWindow()->setActiveSubWindow(a->SubWindow());
    QTRY_COMPARE(f.ActiveChild(), a);
    QVERIFY(a->IsMaximized);
    QCOMPARE(TFahrplanMDIchild::BearbeitenMenuPos, 3);
    QCOMPARE(menuTitles(f.menuBar()).indexOf("&Bearbeiten"), 2);
    QVERIFY(a->loads >= 2);  // a fresh popup on every activation
    QCOMPARE(menuTitles(f.menuBar()).count("&Bearbeiten"), 1);

    // Ending the active window takes its menu away.
    delete a;
    // The menu has to be gone as soon as delete returns, while the activation of the next window
    // may wait for the event loop.
    QVERIFY(!menuTitles(f.menuBar()).contains("&Bearbeiten"));
    QTRY_COMPARE(f.ActiveChild(), b);
  }

  // A command chosen from the active window's edit menu that ends the window
  // (an undo that removes its line): the menu switch must not destroy the
  // menu while Qt is still inside its signal, nor the frame's other popups.
  void commandEndingItsWindowKeepsTheMenuAlive() {
    Frame f;
    f.resize(800, 600);
    f.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f));
    auto *netz = new Child(&f, QStringLiteral("Netz"), true);
    auto *linie = new Child(&f, QStringLiteral("Linie rot"), true);
    netz->SubWindow()->show();
    linie->SubWindow()->show();
    f.ClientWindow()->setActiveSubWindow(linie->SubWindow());
    QTRY_COMPARE(f.ActiveChild(), linie);
    // QPointer turns null when its object is destroyed, so the test can ask whether window and
    // menu still live without touching freed memory.
    QPointer<Child> weg(linie);
    linie->DefineCommand(303, [&weg] { delete weg.data(); });
    QMenu *edit = f.menuBar()->actions()[2]->menu();
    QPointer<QMenu> menu(edit);
    bool lebteNachDemSignal = false;
    // Runs after the frame's handler, still inside the same emission.
    connect(edit, &QMenu::triggered, this, [&] { lebteNachDemSignal = !menu.isNull(); });
    edit->actions()[1]->trigger();
    QVERIFY(!weg);
    QVERIFY(lebteNachDemSignal);
    QVERIFY(menu);                                              // still there when the signal has returned ...
    QVERIFY(!menuTitles(f.menuBar()).contains("&Bearbeiten"));  // ... but out of the bar
    QTRY_VERIFY(!menu);                                         // and gone with the next turn of the event loop
    f.ClientWindow()->setActiveSubWindow(netz->SubWindow());
    QTRY_COMPARE(f.ActiveChild(), netz);
    QCOMPARE(menuTitles(f.menuBar()).count("&Bearbeiten"), 1);

    // The same when a command replaces the menus.
    QPointer<QMenu> datei(f.menuBar()->actions()[0]->menu());
    // Replaces the handler of 101 from Frame's constructor. SetMenu builds the bar anew while the
    // old Datei popup is still emitting triggered.
    f.DefineCommand(101, [&f] { f.SetMenu(kMenu); });
    bool dateiLebte = false;
    connect(datei.data(), &QMenu::triggered, this, [&] { dateiLebte = !datei.isNull(); });
    f.MenuAction(101)->trigger();
    QVERIFY(dateiLebte);
    QTRY_VERIFY(!datei);
  }

  // A key named in a label is bound only where the table says so; a bar
  // button's tooltip is its status hint.
  void keysOfTheTableAndTooltipsOfTheBar() {
    Frame f;
    f.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f));
    f.activateWindow();
    QTRY_VERIFY(f.isActiveWindow());
    QCOMPARE(f.MenuAction(101)->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_N));
    QVERIFY(f.MenuAction(24336)->shortcut().isEmpty());
    QTest::keyClick(&f, Qt::Key_N, Qt::ControlModifier);
    QCOMPARE(f.frameCommands, std::vector<int>{101});
    QCOMPARE(f.ButtonZeile->ButtonArray[4]->toolTip(), QStringLiteral("Fenster mit Liste aller Züge öffnen"));
    QCOMPARE(f.ButtonZeile->ButtonArray[2]->toolTip(), QStringLiteral("cm=301d=012Dh"));
    // The German key names in the label, Umschalt and Entf, have to give Shift and Delete; a label
    // without a tab gives no key.
    QCOMPARE(TasteAusLabel(QStringLiteral("&Löschen\tUmschalt+Entf")), QKeySequence(Qt::SHIFT | Qt::Key_Delete));
    QVERIFY(TasteAusLabel(QStringLiteral("&Neu")).isEmpty());
  }

  // A window shown minimised (a new line's timetable) leaves the active
  // window active and, when maximised, maximised.
  void minimisedWindowLeavesTheActiveOne() {
    Frame f;
    f.resize(800, 600);
    f.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f));
    auto *netz = new Child(&f, QStringLiteral("Netz"), true);
    netz->SubWindow()->showMaximized();
    f.ClientWindow()->setActiveSubWindow(netz->SubWindow());
    QTRY_COMPARE(f.ActiveChild(), netz);
    for (const char *titel : {"Linie 1", "Linie 2"}) {
      auto *linie = new Child(&f, QString::fromLatin1(titel), false);
      linie->MinimiertZeigen();
      QVERIFY(linie->SubWindow()->isMinimized());
      QVERIFY(netz->SubWindow()->isMaximized());
      QCOMPARE(f.ActiveChild(), netz);
      // The one edit menu counted here is that of Netz, since the new windows have none; it would
      // be missing had one of them become active.
      QCOMPARE(menuTitles(f.menuBar()).count("&Bearbeiten"), 1);
    }
    netz->SubWindow()->showNormal();
    auto *linie = new Child(&f, QStringLiteral("Linie 3"), false);
    linie->MinimiertZeigen();
    QVERIFY(!netz->SubWindow()->isMaximized());
    QCOMPARE(f.ActiveChild(), netz);
  }

  void documentWindowSizeAndClose() {
    Frame f;
    f.resize(800, 600);
    f.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f));
    auto *c = new Child(&f, QStringLiteral("Linie blau"), false);
    c->SubWindow()->show();
    c->SubWindow()->resize(100, 100);
    QCOMPARE(c->SubWindow()->minimumSize(), QSize(200, 200));
    QVERIFY(c->SubWindow()->width() >= 200);
    // Clears the sizes noted so far, so that what is found next comes from the following resize.
    // The size reported is that of the window's content, not of the subwindow around it.
    c->sizes.clear();
    c->SubWindow()->resize(400, 300);
    QVERIFY(!c->sizes.empty());
    QCOMPARE(c->sizes.back(), std::make_pair(c->width(), c->height()));
    c->sizes.clear();
    c->SubWindow()->showMinimized();
    QTest::qWait(10);
    QVERIFY(c->sizes.empty());  // no Size while minimised
    QVERIFY(!c->IsMaximized);
    for (QAction *x : c->SubWindow()->systemMenu()->actions())
      QVERIFY(!x->text().contains("Close") && !x->text().contains("Schließen"));
    emit c->SubWindow()->systemMenu()->aboutToShow();
    QCOMPARE(f.StatusZeile->HintText, QStringLiteral("System-Menü"));
    // The user cannot close it; its owner can.
    QPointer<Child> alive(c);
    // The close must be refused; the wait gives a deferred deletion time to run, so that alive
    // would show it. CloseWindow does end the window, though that may take a turn of the event
    // loop.
    c->SubWindow()->close();
    QTest::qWait(10);
    QVERIFY(alive);
    c->CloseWindow();
    QTRY_VERIFY(!alive);
    QVERIFY(f.ClientWindow()->subWindowList().isEmpty());
  }

  void windowMenuAndIcons() {
    Frame f;
    f.resize(800, 600);
    f.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f));
    f.SetFensterMenue(QStringLiteral("&Fenster"));
    auto *a = new Child(&f, QStringLiteral("Linie rot"), false);
    auto *b = new Child(&f, QStringLiteral("Linie grün"), false);
    a->SubWindow()->show();
    b->SubWindow()->show();
    QMenu *fenster = nullptr;
    for (QAction *x : f.menuBar()->actions())
      if (x->text() == QStringLiteral("&Fenster")) fenster = x->menu();
    QVERIFY(fenster);
    emit fenster->aboutToShow();
    QStringList items;
    for (QAction *x : fenster->actions())
      if (!x->isSeparator()) items << x->text();
    QCOMPARE(items, QStringList({"&nebeneinander\tShift+F4", "&1 Linie rot", "&2 Linie grün"}));
    fenster->actions().last()->trigger();
    QTRY_COMPARE(f.ActiveChild(), b);
    emit fenster->aboutToShow();  // rebuilt, not appended
    QCOMPARE(fenster->actions().size(), 4);
    // Arranging puts the minimised windows along the bottom of the document area.
    a->SubWindow()->showMinimized();
    b->SubWindow()->showMinimized();
    f.SendCommand(CM_ARRANGEICONS);
    const int h = f.ClientWindow()->viewport()->height();
    // QRect's bottom is top + height - 1, hence the added 1 to reach the viewport's height.
    QCOMPARE(a->SubWindow()->geometry().bottom() + 1, h);
    QCOMPARE(b->SubWindow()->geometry().bottom() + 1, h);
    QCOMPARE(a->SubWindow()->x(), 0);
    QCOMPARE(b->SubWindow()->x(), a->SubWindow()->width());
  }

  // "überlappend" cascades the open windows at two thirds of the document area
  // (not at their small minimum), each one step further; minimised ones stay.
  void cascadeAtAUsefulSize() {
    Frame f;
    f.resize(900, 700);
    f.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f));
    std::vector<Child *> c;
    for (const char *t : {"Linie rot", "Linie grün", "Linie blau", "Linie gelb"}) {
      c.push_back(new Child(&f, QString::fromUtf8(t), false));
      c.back()->SubWindow()->show();
      c.back()->SubWindow()->resize(200, 200);
    }
    c[3]->SubWindow()->showMinimized();
    const QRect zuvor = c[3]->SubWindow()->geometry();
    f.SendCommand(CM_CASCADECHILDREN);
    const QSize area = f.ClientWindow()->viewport()->size();
    for (int i = 0; i < 3; ++i) {
      const QRect g = c[size_t(i)]->SubWindow()->geometry();
      QCOMPARE(g.size(), QSize(area.width() * 2 / 3, area.height() * 2 / 3));
      if (i > 0) {
        QVERIFY(g.x() > c[size_t(i - 1)]->SubWindow()->x());
        QVERIFY(g.y() > c[size_t(i - 1)]->SubWindow()->y());
      }
      QVERIFY(QRect(QPoint(0, 0), area).contains(g));
    }
    QCOMPARE(c[3]->SubWindow()->geometry(), zuvor);

    // Many windows in a small area start again at the top; the minimum holds.
    const std::vector<QRect> r = KaskadenRechtecke(QSize(300, 300), QSize(200, 250), 5, 30);
    QCOMPARE(r[0], QRect(0, 0, 200, 250));
    QCOMPARE(r[1], QRect(30, 30, 200, 250));
    QCOMPARE(r[2], QRect(0, 0, 200, 250));
    // When the minimum is larger than the area, the area wins: 100 x 100, not 200 x 200.
    QCOMPARE(KaskadenRechtecke(QSize(100, 100), QSize(200, 200), 1, 20)[0], QRect(0, 0, 100, 100));
  }

  // Without Init in the constructor, the first show creates bar and status line.
  void initOnFirstShow() {
    TNewMDIWindow f(QStringLiteral("Gondrel"), {}, kDef);
    // Both pointers are null until Init has run, so code that may run before the first show has to
    // test them.
    QVERIFY(!f.StatusZeile && !f.ButtonZeile);
    f.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f));
    QVERIFY(f.StatusZeile && f.ButtonZeile);
    f.StatusZeile->SetSichtbar(true);
    f.ButtonZeile->SetPosition(links);
    QVERIFY(f.StatusZeile->isVisible());
    QVERIFY(f.ButtonZeile->isVisible());
    QCOMPARE(f.ButtonZeile->geometry().width(), 28);
    QVERIFY(f.menuBar()->actions().isEmpty());
  }

  void bitmapsAreKnownByName() {
    QVERIFY(platform::hasBitmap(QStringLiteral("but_zugliste_g")));
    // The name is found in capitals too. The 22 x 20 picture is two pixels smaller each way than
    // the 24 x 22 button.
    QCOMPARE(platform::loadBitmap(QStringLiteral("BUT_BF_N")).size(), QSize(22, 20));
  }

  // A bar whose bitmap is missing stops the program with run-time error 0. The
  // test runs itself as a second process that builds such a bar.
  void missingBitmapStopsTheProgram() {
    // The variable is set for the second process. It picks this branch there and so also keeps
    // that process from starting a third.
    if (qEnvironmentVariableIsSet("FP_FEHLENDE_BITMAP")) {
      platform::ScriptedMessageBoxes boxes;
      const RZeilenButtonDef defs[] = {{"but_bf_n", "but_bf_g", 201}, {"but_gibtsnicht_n", "but_bf_g", 202}};
      TButtonZeile bar(nullptr, RButtonZeileDef{defs, 2});
      QFAIL("the bar was made without its bitmap");
    }
    QProcess p;
    // Starts from the current environment, so that the second process keeps settings such as the
    // choice of Qt platform plugin.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("FP_FEHLENDE_BITMAP"), QStringLiteral("1"));
    p.setProcessEnvironment(env);
    p.start(QCoreApplication::applicationFilePath(),
            {QStringLiteral("-only"), QStringLiteral("FrameTest"), QStringLiteral("missingBitmapStopsTheProgram")});
    QVERIFY(p.waitForFinished(20000));
    // A normal exit with code 1, as opposed to a crash: the program has to end itself and name the
    // bitmap on standard error.
    QCOMPARE(p.exitStatus(), QProcess::NormalExit);
    QCOMPARE(p.exitCode(), 1);
    QVERIFY(p.readAllStandardError().contains("Laufzeitfehler 0: Die Bitmap \"but_gibtsnicht_n\" fehlt"));
  }
};

REGISTER_TEST(FrameTest);
#include "frame_test.moc"
