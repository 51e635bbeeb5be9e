/*
 * Runs a main window with document windows: it builds menus from tables, divides the area between
 * status line, button bar and documents, and routes commands. A chosen entry goes through
 * SendCommand to the active document's handlers and, if they do not know it, to the frame's.
 * Activating a document puts its edit menu into the bar and deactivating it takes the menu out,
 * with file-wide pointers holding the one inserted menu. The status line and button bar come into
 * being in Init at the first show, so the layout also works without them.
 */
#include "uikit/mdiwindow.h"

#include <QApplication>
#include <QCloseEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QResizeEvent>
#include <QStyle>

#include <algorithm>

#include "platform/qttexts.h"
#include "platform/resources.h"
#include "platform/text.h"

namespace {

// The first frame constructed takes this place and gives it up in its destructor; a second one
// created meanwhile does not move up.
TNewMDIWindow *g_main = nullptr;

// The area below the menu bar; its size changes lay the frame out.
class FrameArea : public QWidget {
 public:
  FrameArea(TNewMDIWindow *frame) : QWidget(frame), frame_(frame) {}

 protected:
  // This widget's size already excludes the menu bar, so WMSize can divide it as it stands.
  void resizeEvent(QResizeEvent *) override { frame_->WMSize(); }

 private:
  TNewMDIWindow *frame_;
};

// The edit menu inserted for the active document window.
QPointer<QMenu> g_bearbeitenMenu;
// Both are QPointers because the menu bar owns the inserted menu and may delete it first; the null
// tests on deactivation then skip what is gone.
QPointer<QAction> g_bearbeitenAction;

// Searches depth first and returns the first match. An entry that opens a submenu is searched, not
// matched itself. The isValid test matters for actions without a number: their toUInt gives 0 and
// would match cm 0.
QAction *findAction(const QList<QAction *> &actions, uint16_t cm) {
  for (QAction *a : actions) {
    if (a->menu()) {
      if (QAction *f = findAction(a->menu()->actions(), cm)) return f;
    } else if (!a->isSeparator() && a->data().isValid() && a->data().toUInt() == cm) {
      return a;
    }
  }
  return nullptr;
}

// Command 0 means a separator even without the flag, so it cannot serve as a real command.
void addItem(QMenu *m, const RMenueEintrag &e) {
  if (e.cm == 0 || (e.flags & MF_SEPARATOR)) {
    m->addSeparator();
    return;
  }
  QAction *a = m->addAction(QString::fromUtf8(e.label ? e.label : ""));
  a->setData(uint(e.cm));
  a->setEnabled(!(e.flags & MF_GRAYED));
  // Only an entry flagged as checked becomes checkable; the others need setCheckable before they
  // can show a mark.
  if (e.flags & MF_CHECKED) {
    a->setCheckable(true);
    a->setChecked(true);
  }
  // The menu shows the key name of the label; the binding comes on top.
  if (e.flags & MF_TASTE) a->setShortcut(TasteAusLabel(a->text()));
}

}  // namespace

// Reads the key after the tab, so "&Speichern\tStrg+Umschalt+S" gives Ctrl+Shift+S; a label
// without a tab gives an empty sequence. Only whole parts between plus signs are translated, and
// joining puts the signs back, so "Strg++" becomes "Ctrl++".
QKeySequence TasteAusLabel(const QString &label) {
  const qsizetype tab = label.indexOf(QLatin1Char('\t'));
  if (tab < 0) return QKeySequence();
  static const std::pair<const char *, const char *> deutsch[] = {
      {"Strg", "Ctrl"}, {"Umschalt", "Shift"}, {"Entf", "Del"}, {"Einfg", "Ins"}, {"Eingabe", "Return"}};
  QStringList teile = label.mid(tab + 1).trimmed().split(QLatin1Char('+'));
  for (QString &t : teile)
    for (const auto &[de, en] : deutsch)
      if (t == QLatin1String(de)) t = QLatin1String(en);
  // PortableText expects the English key names whatever language the Qt texts are in.
  return QKeySequence::fromString(teile.join(QLatin1Char('+')), QKeySequence::PortableText);
}

// The menu vanishes at once but is deleted from the event loop, so it may be dropped while one of
// its own signals is still running.
void MenueSpaeterLoeschen(QMenu *m) {
  if (!m) return;
  m->hide();
  m->deleteLater();
}

// All entries land in this one menu; their popup titles, which SetMenu sorts by, are not read
// here.
QMenu *MenueAusTabelle(const std::vector<RMenueEintrag> &items, const QString &title, QWidget *parent) {
  auto *m = new QMenu(title, parent);
  for (const RMenueEintrag &e : items) addItem(m, e);
  return m;
}

// ---- TNewMDIWindow ----------------------------------------------------------

TNewMDIWindow::TNewMDIWindow(const QString &title, const std::vector<RMenueEintrag> &menu, const RButtonZeileDef &def,
                             QWidget *parent)
    : QMainWindow(parent), def_(def) {
  if (!g_main) g_main = this;
  platform::installGermanQtTexts();
  setWindowTitle(title);
  setMinimumSize(WMGetMinMaxInfo());
  // In the window, not in a desktop-wide menu bar: the status hints need the hovering.
  menuBar()->setNativeMenuBar(false);
  area_ = new FrameArea(this);
  setCentralWidget(area_);
  mdi_ = new QMdiArea(area_);
  mdi_->setBackground(QColor(192, 192, 192).darker(110));
  connect(mdi_, &QMdiArea::subWindowActivated, this, &TNewMDIWindow::subWindowActivated);
  SetMenu(menu);
}

TNewMDIWindow::~TNewMDIWindow() {
  // The document windows go first, while the frame can still take back their menus.
  delete mdi_;
  mdi_ = nullptr;
  if (g_main == this) g_main = nullptr;
}

TNewMDIWindow *TNewMDIWindow::MainWindow() { return g_main; }

// showEvent calls this at every show; the flag keeps the bars from being created twice.
void TNewMDIWindow::Init() {
  if (initDone_) return;
  initDone_ = true;
  InitStatusZeile();
  InitButtonZeile(def_);
  // Each button's tooltip is its command's status hint, asked when it shows.
  if (ButtonZeile)
    for (TSpeedButton *b : ButtonZeile->ButtonArray)
      if (b) {
        b->setToolTip(GetMenueBeschreibung(b->cm));
        b->installEventFilter(this);
      }
  // Creating the bars does not resize the area, so no resize event would place them.
  WMSize();
}

// The filter runs before the button handles the event, so a hint that has changed since Init
// already appears in this tooltip. The event is passed on, since the button still has to show it.
bool TNewMDIWindow::eventFilter(QObject *o, QEvent *e) {
  if (e->type() == QEvent::ToolTip)
    if (auto *b = qobject_cast<TSpeedButton *>(o)) b->setToolTip(GetMenueBeschreibung(b->cm));
  return QMainWindow::eventFilter(o, e);
}

void TNewMDIWindow::InitStatusZeile() {
  StatusZeile = new TStatusZeile(area_);
  StatusZeile->show();  // also when created while the frame is being shown
}

void TNewMDIWindow::InitButtonZeile(const RButtonZeileDef &def) {
  ButtonZeile = new TButtonZeile(area_, def);
  ButtonZeile->show();
}

void TNewMDIWindow::showEvent(QShowEvent *e) {
  Init();
  QMainWindow::showEvent(e);
}

// The close() of CM_EXIT arrives here too, so CanClose is asked on that way as well.
void TNewMDIWindow::closeEvent(QCloseEvent *e) {
  if (CanClose())
    e->accept();
  else
    e->ignore();
}

void TNewMDIWindow::changeEvent(QEvent *e) {
  QMainWindow::changeEvent(e);
  // WMSize does nothing while the frame is minimised, so the layout is caught up here on
  // restoring, even if the area kept its size.
  if (e->type() == QEvent::WindowStateChange) WMSize();
}

void TNewMDIWindow::SizeClient(int x, int y, int w, int h) {
  // In a very small frame the bars can leave a negative rest, which counts as 0.
  if (mdi_) mdi_->setGeometry(x, y, std::max(0, w), std::max(0, h));
}

QString TNewMDIWindow::GetMenueBeschreibung(uint16_t cm) { return StandardMenueBeschreibung(cm); }

// A bar that does not exist yet counts as hidden or as keine, so this may be called before Init.
// The document area then gets the space.
void TNewMDIWindow::WMSize() {
  if (isMinimized() || !mdi_) return;
  const QSize s = area_->size();
  const bool sichtbar = StatusZeile && StatusZeile->Sichtbar;
  const int hoehe = StatusZeile ? StatusZeile->Height : 0;
  const TButtonZeilePosition pos = ButtonZeile ? ButtonZeile->Position : keine;
  const RRahmenAufteilung r =
      RahmenAufteilen(s.width(), s.height(), sichtbar, hoehe, pos, ButtonZeile ? ButtonZeile->Breite : 0,
                      ButtonZeile ? ButtonZeile->Hoehe : 0);
  if (StatusZeile) StatusZeile->setGeometry(r.Statuszeile);
  if (ButtonZeile) ButtonZeile->setGeometry(r.Buttonzeile);
  SizeClient(r.Client.x(), r.Client.y(), r.Client.width(), r.Client.height());
}

void TNewMDIWindow::WMMenueSelect(uint16_t item, uint16_t flags, const QMenu *menu) {
  if (!StatusZeile) return;
  StatusZeile->SetHelpText(
      MenueHilfe(item, flags, menu != nullptr, [this](uint16_t cm) { return GetMenueBeschreibung(cm); }));
}

void TNewMDIWindow::WMUserStatus(const QString &text) {
  if (!StatusZeile) return;
  StatusZeile->SetHelpText(text);
  // Paints at once instead of waiting for the event loop, so a message set at the start of a long
  // operation is visible while it runs.
  StatusZeile->Client()->repaint();
}

void TNewMDIWindow::SetMenu(const std::vector<RMenueEintrag> &menu) {
  QMenuBar *bar = menuBar();
  // A menu may be replaced from one of its own commands: the old popups go
  // once the signal that runs it has returned.
  for (QAction *a : bar->actions())
    if (QMenu *m = a->menu()) MenueSpaeterLoeschen(m);
  bar->clear();
  std::vector<std::pair<QString, QMenu *>> popups;
  for (const RMenueEintrag &e : menu) {
    const QString title = QString::fromUtf8(e.popup ? e.popup : "");
    QMenu *m = nullptr;
    // Entries with the same popup title share one menu, even when others stand between them; the
    // menus stand in the order in which their titles first appear.
    for (auto &[t, p] : popups)
      if (t == title) m = p;
    if (!m) {
      m = bar->addMenu(title);
      popups.emplace_back(title, m);
      WatchMenu(m);
    }
    addItem(m, e);
  }
  // The popups announce themselves when they open (WatchMenu); the mouse
  // merely passing over the bar is no menu selection.
}

// Connects a menu to the status line and, unless it is a system menu, to SendCommand. Qt also
// reports a submenu's actions through the menus above it, so only the top menu is to be watched;
// watching the submenu too would send its commands twice.
void TNewMDIWindow::WatchMenu(QMenu *menu, bool systemMenu) {
  if (!menu) return;
  connect(menu, &QMenu::hovered, this, [this, menu, systemMenu](QAction *a) {
    // The order of the tests counts: a "hinweis" text wins over everything else, and entries of
    // the window list must be caught before their data is read, as they carry no command number.
    // They clear the help text, as a separator does.
    if (const QVariant h = a->property("hinweis"); h.isValid()) {
      if (StatusZeile) StatusZeile->SetHelpText(h.toString());
    } else if (a->property("fensterliste").toBool()) {
      WMMenueSelect(0, MF_SEPARATOR, menu);
    } else if (a->isSeparator()) {
      WMMenueSelect(0, MF_SEPARATOR, menu);
    } else if (a->menu()) {
      WMMenueSelect(0, MF_POPUP, menu);
    } else {
      WMMenueSelect(static_cast<uint16_t>(a->data().toUInt()), systemMenu ? MF_SYSMENU : 0, menu);
    }
  });
  // MenueHilfe tests MF_SYSMENU before MF_POPUP, so with both flags set the text is that of the
  // system menu.
  connect(menu, &QMenu::aboutToShow, this,
          [this, menu, systemMenu] { WMMenueSelect(0, MF_POPUP | (systemMenu ? MF_SYSMENU : 0), menu); });
  // MF_MENUCLOSED has all bits set and would pass for a separator; only together with the null
  // menu does it bring the default text back.
  connect(menu, &QMenu::aboutToHide, this, [this] { WMMenueSelect(0, MF_MENUCLOSED, nullptr); });
  // Qt carries out the system menu's entries itself, and they have no command numbers to send.
  if (!systemMenu)
    connect(menu, &QMenu::triggered, this, [this](QAction *a) {
      if (!a->menu() && a->data().isValid() && !a->property("fensterliste").toBool())
        SendCommand(static_cast<uint16_t>(a->data().toUInt()));
    });
}

// Also finds entries of the edit menu inserted for the active document. That menu is deleted on
// deactivation, so a state set there lasts no longer than the activation.
QAction *TNewMDIWindow::MenuAction(uint16_t cm) const { return findAction(menuBar()->actions(), cm); }

void TNewMDIWindow::EnableMenuItem(uint16_t cm, bool enabled) {
  if (QAction *a = MenuAction(cm)) a->setEnabled(enabled);
}

// Connects to the popup that is in the bar now. SetMenu replaces the popups, so this has to be
// called again after it.
void TNewMDIWindow::SetFensterMenue(const QString &popupTitle) {
  fensterMenue_ = popupTitle;
  for (QAction *a : menuBar()->actions()) {
    if (!a->menu() || a->menu()->title() != popupTitle) continue;
    QMenu *m = a->menu();
    connect(m, &QMenu::aboutToShow, this, [this, m] {
      // The list is rebuilt at each opening: first the marked entries of the last time go, then
      // the present windows are added. actions() returns a copy, so removing inside the loop does
      // not disturb it.
      for (QAction *old : m->actions())
        if (old->property("fensterliste").toBool()) {
          m->removeAction(old);
          old->deleteLater();
        }
      const auto list = mdi_->subWindowList();
      if (list.isEmpty()) return;
      QAction *sep = m->addSeparator();
      sep->setProperty("fensterliste", true);
      int n = 0;
      for (QMdiSubWindow *w : list) {
        // The title is filled in last, so a "%1" within it is not taken for a placeholder.
        QAction *x = m->addAction(QStringLiteral("&%1 %2").arg(++n).arg(w->windowTitle()));
        x->setProperty("fensterliste", true);
        x->setCheckable(true);
        x->setChecked(w == mdi_->activeSubWindow());
        // The entry stays in the menu until the next opening and can outlive its window; the
        // QPointer is null by then.
        connect(x, &QAction::triggered, this, [this, w = QPointer<QMdiSubWindow>(w)] {
          if (w) mdi_->setActiveSubWindow(w);
        });
      }
    });
  }
}

// An area of 900 x 600 with a minimum of 300 x 200 and a step of 30 gives windows of 600 x 400.
// The smaller free space is 200, so 200 / 30 + 1 = 7 steps fit: windows 0 to 6 stand at offsets 0
// to 180, and window 7 starts at the corner again. When the minimum exceeds the area, all windows
// fill the area at the corner.
std::vector<QRect> KaskadenRechtecke(QSize flaeche, QSize mindest, int anzahl, int schritt) {
  // Two thirds of the area, never below the windows' minimum nor beyond the area.
  const QSize groesse(std::min(flaeche.width(), std::max(mindest.width(), flaeche.width() * 2 / 3)),
                      std::min(flaeche.height(), std::max(mindest.height(), flaeche.height() * 2 / 3)));
  // Keeps the division below from dividing by zero.
  schritt = std::max(1, schritt);
  // As many steps as fit before a window would leave the area; then from the top again.
  const int platz = std::min(flaeche.width() - groesse.width(), flaeche.height() - groesse.height());
  const int stufen = std::max(1, platz / schritt + 1);
  std::vector<QRect> r;
  r.reserve(static_cast<size_t>(std::max(0, anzahl)));
  for (int i = 0; i < anzahl; ++i) {
    const int k = i % stufen;
    r.emplace_back(QPoint(k * schritt, k * schritt), groesse);
  }
  return r;
}

void TNewMDIWindow::Ueberlappend() {
  QList<QMdiSubWindow *> fenster;
  for (QMdiSubWindow *w : mdi_->subWindowList(QMdiArea::CreationOrder))
    if (w->isVisible() && !w->isMinimized()) fenster << w;
  if (fenster.isEmpty()) return;
  QSize mindest(0, 0);
  for (QMdiSubWindow *w : fenster) mindest = mindest.expandedTo(w->minimumSize());
  // One title bar lower and to the right per window.
  const int schritt = style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, fenster.front()) + 4;
  const std::vector<QRect> r = KaskadenRechtecke(mdi_->viewport()->size(), mindest, int(fenster.size()), schritt);
  QMdiSubWindow *aktiv = mdi_->activeSubWindow();
  for (qsizetype i = 0; i < fenster.size(); ++i) {
    // A maximised window has to return to normal before it can take its place in the cascade.
    if (fenster[i]->isMaximized()) fenster[i]->showNormal();
    fenster[i]->setGeometry(r[size_t(i)]);
    // Raised in creation order, each window covers the one before it except for its title bar.
    fenster[i]->raise();
  }
  if (aktiv && fenster.contains(aktiv)) mdi_->setActiveSubWindow(aktiv);
}

void TNewMDIWindow::DefineCommand(uint16_t cm, std::function<void()> handler) { handlers_[cm] = std::move(handler); }

// A registered handler comes before the built-in cases and can therefore replace them. False means
// that nobody here knows the command.
bool TNewMDIWindow::WMCommand(uint16_t cm) {
  if (const auto it = handlers_.find(cm); it != handlers_.end()) {
    it->second();
    return true;
  }
  switch (cm) {
    case CM_TILECHILDREN:
    case CM_CASCADECHILDREN:
      // The mark is set before anything moves, so it is already there when the resize events of
      // the arranging arrive.
      for (QMdiSubWindow *w : mdi_->subWindowList())
        if (!w->isMinimized()) w->setProperty(AngeordnetProperty, true);
      if (cm == CM_TILECHILDREN)
        mdi_->tileSubWindows();
      else
        Ueberlappend();
      return true;
    case CM_ARRANGEICONS: {
      // The minimised windows in rows along the bottom of the document area.
      const QSize area = mdi_->viewport()->size();
      // In an area of 500 x 400, three windows of 200 x 30 go to (0, 370), (200, 370) and, since
      // 400 + 200 exceeds 500, to (0, 340). The test x > 0 lets a window wider than the area keep
      // its row instead of leaving an empty one below it.
      int x = 0, y = area.height();
      int rowHeight = 0;
      for (QMdiSubWindow *w : mdi_->subWindowList()) {
        if (!w->isMinimized()) continue;
        const QSize s = w->size();
        if (x > 0 && x + s.width() > area.width()) {
          x = 0;
          y -= rowHeight;
          rowHeight = 0;
        }
        if (rowHeight == 0) rowHeight = s.height();
        w->move(x, y - s.height());
        x += s.width();
      }
      return true;
    }
    case CM_EXIT: close(); return true;
    default: return false;
  }
}

// The document comes first, so it can answer a command the frame knows as well; only its false
// lets the frame have it.
void TNewMDIWindow::SendCommand(uint16_t cm) {
  if (active_ && active_->WMCommand(cm)) return;
  WMCommand(cm);
}

void TNewMDIWindow::subWindowActivated(QMdiSubWindow *w) {
  // Null both when no window is active and when the window holds some other kind of widget.
  TFahrplanMDIchild *neu = w ? qobject_cast<TFahrplanMDIchild *>(w->widget()) : nullptr;
  // As in the original, a document window stays active while the frame itself
  // is inactive (a dialog is open); only another window or its end changes that.
  if (!neu && active_ && active_->SubWindow() && mdi_->subWindowList().contains(active_->SubWindow())) return;
  if (neu == active_) return;
  // The old document must go first: its edit menu has to leave the bar before the new one
  // overwrites the shared pointers.
  if (active_) active_->WMMDIActivate(false);
  active_ = neu;
  if (neu) neu->WMMDIActivate(true);
}

// Called from the document's destructor, so that active_ does not keep pointing at it and its edit
// menu leaves the bar. A document that is not active has nothing to undo.
void TNewMDIWindow::childGone(TFahrplanMDIchild *c) {
  if (active_ != c) return;
  c->WMMDIActivate(false);
  active_ = nullptr;
}

// ---- TFahrplanMDIchild ------------------------------------------------------

int TFahrplanMDIchild::BearbeitenMenuPos = 2;
// Shared by all documents, as there is one inserted menu at a time; it tells the deactivation
// whether there is something to take out.
bool TFahrplanMDIchild::IsBearbeitenMenueDrin = false;

TFahrplanMDIchild::TFahrplanMDIchild(TNewMDIWindow *parent, const QString &title) : QWidget(nullptr), frame_(parent) {
  setWindowTitle(title);
  // Without the system-menu hint Qt shows no close button in the title bar
  // either; the window menu (Alt+Space) stays, without Close.
  sub_ = frame_->ClientWindow()->addSubWindow(
      this, Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowMinMaxButtonsHint);
  // Closing the sub-window deletes it and, as its child, this document.
  sub_->setAttribute(Qt::WA_DeleteOnClose);
  sub_->setWindowTitle(title);
  sub_->setMinimumSize(WMgetMinMaxInfo());
  // The filter sees the sub-window's Close event before the sub-window does and can hold it back.
  sub_->installEventFilter(this);
  // The system menu without Close, in German.
  if (QMenu *sys = sub_->systemMenu()) {
    static const std::pair<const char *, const char *> names[] = {
        {"&Restore", "&Wiederherstellen"}, {"&Move", "&Verschieben"},    {"&Size", "&Größe ändern"},
        {"Mi&nimize", "Mi&nimieren"},      {"Ma&ximize", "Ma&ximieren"}, {"Stay on &Top", "Immer im &Vordergrund"}};
    const QList<QAction *> actions = sys->actions();
    // The list is a snapshot, so the index stays right while entries leave the menu. Close is
    // known by its shortcut or its text, and the separator before it goes too.
    for (int i = 0; i < actions.size(); ++i) {
      QAction *a = actions[i];
      if (a->shortcut() == QKeySequence(QKeySequence::Close) || a->text() == QStringLiteral("&Close")) {
        sys->removeAction(a);
        if (i > 0 && actions[i - 1]->isSeparator()) sys->removeAction(actions[i - 1]);
        continue;
      }
      // Compares with Qt's English texts; an entry that is already translated matches none and
      // keeps its text.
      for (const auto &[en, de] : names)
        if (a->text() == QLatin1String(en)) a->setText(QString::fromUtf8(de));
    }
    frame_->WatchMenu(sys, true);
  }
}

TFahrplanMDIchild::~TFahrplanMDIchild() {
  // Comes first because the deactivation still reads sub_ and frame_.
  if (frame_) frame_->childGone(this);
  if (sub_) {
    sub_->removeEventFilter(this);
    QMdiSubWindow *s = sub_;
    // Cleared before the reparenting, so that events it causes find no sub-window and WMSize
    // returns at once.
    sub_ = nullptr;
    if (parentWidget() == s) {
      // Reached when the document is deleted directly and not through its sub-window: the empty
      // sub-window then follows from the event loop.
      setParent(nullptr);
      s->deleteLater();
    }
  }
}

void TFahrplanMDIchild::CloseWindow() {
  // Without this the event filter would swallow the Close event sent by the next line.
  mayClose_ = true;
  if (sub_) sub_->close();
}

// Shows the window minimised and gives the activation back to the window that had it. Whether that
// one was maximised is noted beforehand, because showing another window can end that state.
void TFahrplanMDIchild::MinimiertZeigen() {
  if (!sub_) return;
  QMdiArea *mdi = frame_->ClientWindow();
  const QPointer<QMdiSubWindow> vorher = mdi->activeSubWindow();
  const bool maximiert = vorher && vorher->isMaximized();
  sub_->showMinimized();
  if (!vorher || vorher == sub_) return;
  if (maximiert && !vorher->isMaximized()) vorher->showMaximized();
  mdi->setActiveSubWindow(vorher);
}

// Lifts both barriers: the event filter's refusal and the missing close button.
void TFahrplanMDIchild::SetSchliessbar() {
  mayClose_ = true;
  if (sub_) sub_->setWindowFlags(sub_->windowFlags() | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
}

QIcon TFahrplanMDIchild::GetIcon() { return platform::loadIcon(GetClassName()); }

void TFahrplanMDIchild::showEvent(QShowEvent *e) {
  // Done once at the first show, so a Hintergrund set after construction still counts, while a
  // later change has no effect here.
  if (!shown_) {
    shown_ = true;
    if (Hintergrund) {
      QPalette pal = palette();
      pal.setColor(QPalette::Window, *Hintergrund);
      setPalette(pal);
      setAutoFillBackground(true);
    }
    QIcon icon = GetIcon();
    if (icon.isNull()) icon = frame_->windowIcon();
    if (icon.isNull()) {  // rather no picture than the toolkit's logo
      QPixmap empty(16, 16);
      empty.fill(Qt::transparent);
      icon = QIcon(empty);
    }
    if (sub_) sub_->setWindowIcon(icon);
  }
  QWidget::showEvent(e);
}

void TFahrplanMDIchild::resizeEvent(QResizeEvent *e) {
  QWidget::resizeEvent(e);
  WMSize();
}

void TFahrplanMDIchild::WMSize() {
  if (!sub_) return;
  // A minimised window's size says nothing about the contents, so Size is left out until it is
  // restored.
  if (!sub_->isMinimized()) Size(width(), height());
  IsMaximized = sub_->isMaximized();
}

bool TFahrplanMDIchild::eventFilter(QObject *o, QEvent *e) {
  if (o == sub_) {
    if (e->type() == QEvent::Close && !mayClose_) {
      e->ignore();
      return true;
    }
    if (e->type() == QEvent::WindowStateChange) {
      IsMaximized = sub_->isMaximized();
      // Minimising or restoring need not change the child's own size, so no
      // resize event may follow; answer once the sub-window has settled.
      const Qt::WindowStates alt = static_cast<QWindowStateChangeEvent *>(e)->oldState();
      // The exclusive or keeps the bits that changed, so this holds for minimising and restoring
      // but not for a change between normal and maximised.
      if ((alt ^ sub_->windowState()) & Qt::WindowMinimized)
        QMetaObject::invokeMethod(
            this,
            [this] {
              // The call is queued, and the sub-window may be gone when it runs. If the document
              // itself is gone, Qt drops the call.
              if (!sub_) return;
              if (sub_->isMinimized())
                Minimiert();
              else
                WMSize();
            },
            Qt::QueuedConnection);
    }
  }
  return QWidget::eventFilter(o, e);
}

void TFahrplanMDIchild::WMMDIActivate(bool active) {
  const bool maximized = sub_ && sub_->isMaximized();
  BearbeitenMenuPos = maximized ? 3 : 2;
  QMenuBar *bar = frame_->menuBar();
  if (active) {
    QMenu *m = LoadBearbeitenMenu();
    // A document without an edit menu leaves this false, and its deactivation then touches nothing
    // in the bar.
    IsBearbeitenMenueDrin = m != nullptr;
    if (m) {
      m->setTitle(QStringLiteral("&Bearbeiten"));
      frame_->BearbeitenMenueErgaenzen(m);
      // The flags are passed along because setParent with the parent alone would clear the window
      // type, and the menu would stop being a popup.
      m->setParent(bar, m->windowFlags());
      // Qt keeps a maximised window's system menu out of the menu bar, so the
      // original's position 3 is the third place here as well.
      const int index = BearbeitenMenuPos - (maximized ? 1 : 0);
      const QList<QAction *> actions = bar->actions();
      // The index is 2 in both cases, 3 - 1 when maximised and 2 - 0 otherwise. A bar with fewer
      // entries gives null, and the menu goes to the end.
      QAction *before = index < actions.size() ? actions[index] : nullptr;
      g_bearbeitenAction = bar->insertMenu(before, m);
      g_bearbeitenMenu = m;
      frame_->WatchMenu(m);
    }
  } else if (IsBearbeitenMenueDrin) {
    if (g_bearbeitenAction) bar->removeAction(g_bearbeitenAction);
    // The switch may come from one of this menu's own commands (an undo that
    // ends the window): Qt still uses the menu after its signal returns.
    if (g_bearbeitenMenu) MenueSpaeterLoeschen(g_bearbeitenMenu);
    g_bearbeitenMenu = nullptr;
    IsBearbeitenMenueDrin = false;
  }
  bar->update();
}

void TFahrplanMDIchild::DefineCommand(uint16_t cm, std::function<void()> handler) {
  handlers_[cm] = std::move(handler);
}

bool TFahrplanMDIchild::WMCommand(uint16_t cm) {
  if (const auto it = handlers_.find(cm); it != handlers_.end()) {
    it->second();
    return true;
  }
  // Lets SendCommand offer the command to the frame.
  return false;
}

// ---- StatusZeile ------------------------------------------------------------

void StatusZeile(const QString &text) {
  // Before the first frame exists and after its end, the text is dropped.
  if (TNewMDIWindow *f = TNewMDIWindow::MainWindow()) f->WMUserStatus(text);
}

void StatusZeile1252(std::string_view text) { StatusZeile(platform::fromCp1252(text)); }
