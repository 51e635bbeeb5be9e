// The frame window with its document area, button bar and status line, the base
// of all document windows, the menus built from tables and StatusZeile(text).
//
// Commands keep their numbers. A menu is built from a table of (number, popup,
// label); hovering an item shows the status hint for its number; choosing it, or
// clicking a bar button with that number, sends the command to the active
// document window first and then to the frame (SendCommand). Handlers are
// registered by number (DefineCommand) or by overriding WMCommand.
#pragma once

#include <QColor>
#include <QIcon>
#include <QKeySequence>
#include <QMainWindow>
#include <QPointer>

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <vector>

#include "uikit/buttonzeile.h"
#include "uikit/layout.h"
#include "uikit/statuszeile.h"

class QMdiArea;
class QMdiSubWindow;
class QMenu;
class TFahrplanMDIchild;

// Menu item flags of a table entry.
enum : uint16_t {
  MF_GRAYED = 0x0001,  // shown grey, cannot be chosen
  MF_CHECKED = 0x0008,
  MF_TASTE = 0x0100,  // the key named after the label's "\t" is bound to the item
  MF_HELP = 0x4000,   // the popup stands at the right (kept in order here)
};

// The key of a label's key name ("Strg+S", "Umschalt+F4"); empty when there is
// none or it names no key.
QKeySequence TasteAusLabel(const QString &label);
// MF_SEPARATOR (0x0800) comes from layout.h; an entry with cm == 0 is one too.

struct RMenueEintrag {
  uint16_t cm;        // command number
  const char *popup;  // popup title (UTF-8), e.g. "&Datei"; ignored for popups of their own
  const char *label;  // item label (UTF-8); "\t" separates the key name shown at the right
  uint16_t flags = 0;
};

// A popup with the items of a table (the popup names are ignored); its actions
// carry their command numbers (QAction::data()).
QMenu *MenueAusTabelle(const std::vector<RMenueEintrag> &items, const QString &title = QString(),
                       QWidget *parent = nullptr);

// Takes a popup out of use and deletes it once control is back in the event
// loop: a menu is never destroyed inside its own signal (a command chosen from
// it may switch the menus).
void MenueSpaeterLoeschen(QMenu *m);

// The first user message numbers: status texts (StatusZeile) and the plan
// named on the command line; the scroll bars of the editor use them as well.
enum : uint16_t { WM_USER = 0x0400, wm_UserStatus = WM_USER + 1, wm_UserParamLaden = WM_USER + 2 };

// Standard command numbers of the frame.
enum : uint16_t {
  CM_ARRANGEICONS = 24335,
  CM_TILECHILDREN = 24336,
  CM_CASCADECHILDREN = 24337,
  CM_EXIT = 24340,
};

// Set on the sub-windows that tiling or cascading placed (a window restored on
// the way keeps the place it got there).
inline constexpr char AngeordnetProperty[] = "fpAngeordnet";

// The places of n cascaded windows in an area: two thirds of it in size (at
// least the windows' minimum, at most the area), each one step lower and to the
// right, starting again at the top once a window would leave the area.
std::vector<QRect> KaskadenRechtecke(QSize flaeche, QSize mindest, int anzahl, int schritt);

class TNewMDIWindow : public QMainWindow {
  Q_OBJECT
 public:
  // menu may be empty; def is the button bar's table (not owned, must outlive the frame).
  TNewMDIWindow(const QString &title, const std::vector<RMenueEintrag> &menu, const RButtonZeileDef &def,
                QWidget *parent = nullptr);
  ~TNewMDIWindow() override;

  TStatusZeile *StatusZeile = nullptr;
  TButtonZeile *ButtonZeile = nullptr;

  // Creates the status line and the button bar through the virtual Init
  // operations. Runs once; a derived frame calls it at the end of its
  // constructor when it overrides them, otherwise the first show does.
  void Init();

  virtual void InitStatusZeile();
  virtual void InitButtonZeile(const RButtonZeileDef &def);
  // Moves the document area (the MDI client) to the rectangle.
  virtual void SizeClient(int x, int y, int w, int h);
  // The status hint for a command (default: "cm=110d=006Eh").
  virtual QString GetMenueBeschreibung(uint16_t cm);

  // Lays out status line, bar and document area (skipped while minimised).
  void WMSize();
  // A menu selection: item, flags (MF_...), and the menu (nullptr: none).
  void WMMenueSelect(uint16_t item, uint16_t flags, const QMenu *menu);
  // The smallest size the frame can be given.
  static QSize WMGetMinMaxInfo() { return QSize(200, 200); }
  // StatusZeile(text) arrives here: the text as a timed help text, shown at once.
  virtual void WMUserStatus(const QString &text);

  QMdiArea *ClientWindow() const { return mdi_; }
  // The area inside the frame below the menu bar that WMSize divides.
  QWidget *ClientArea() const { return area_; }
  TFahrplanMDIchild *ActiveChild() const { return active_; }

  // Menus.
  void SetMenu(const std::vector<RMenueEintrag> &menu);
  QAction *MenuAction(uint16_t cm) const;
  void EnableMenuItem(uint16_t cm, bool enabled);
  // Called with every "&Bearbeiten" popup of a document window before it
  // enters the menu bar; a program adds its own items here.
  virtual void BearbeitenMenueErgaenzen(QMenu *) {}
  // The popup whose items list the document windows ("&Fenster").
  void SetFensterMenue(const QString &popupTitle);
  // Connects a popup so that hovering its items shows their hints.
  void WatchMenu(QMenu *menu, bool systemMenu = false);

  // Commands.
  void DefineCommand(uint16_t cm, std::function<void()> handler);
  // The frame's own handling: the registered handlers, then the window
  // commands (tile, cascade, arrange icons, exit). False when unknown.
  virtual bool WMCommand(uint16_t cm);
  // The active document window first, then the frame.
  void SendCommand(uint16_t cm);

  // The close query (the user closes the frame, CM_EXIT, logging off): false
  // keeps the program running.
  virtual bool CanClose() { return true; }

  // The first frame created (the program's main window) while it exists.
  static TNewMDIWindow *MainWindow();

 protected:
  void showEvent(QShowEvent *e) override;
  void closeEvent(QCloseEvent *e) override;
  void changeEvent(QEvent *e) override;
  bool eventFilter(QObject *o, QEvent *e) override;

 private:
  friend class TFahrplanMDIchild;
  // "Fenster > überlappend": the open document windows cascaded at two thirds of the area.
  void Ueberlappend();
  void subWindowActivated(QMdiSubWindow *w);
  void childGone(TFahrplanMDIchild *c);
  QWidget *area_;
  QMdiArea *mdi_;
  RButtonZeileDef def_;
  bool initDone_ = false;
  QPointer<TFahrplanMDIchild> active_;
  std::map<uint16_t, std::function<void()>> handlers_;
  QString fensterMenue_;
};

// The base of all document windows: a widget inside a QMdiSubWindow of the
// frame's document area. The system menu has no Close entry; owners close
// document windows themselves (delete, or CloseWindow).
class TFahrplanMDIchild : public QWidget {
  Q_OBJECT
 public:
  TFahrplanMDIchild(TNewMDIWindow *parent, const QString &title);
  ~TFahrplanMDIchild() override;

  // Background colour; none: the platform's default. Set before the first show.
  std::optional<QColor> Hintergrund;
  bool IsMaximized = false;

  virtual QIcon GetIcon();  // default: the icon resource named like the class
  virtual QString GetClassName() const { return QString::fromLatin1(metaObject()->className()); }
  // A fresh popup for "&Bearbeiten" (the caller takes it), or nullptr for none.
  virtual QMenu *LoadBearbeitenMenu() { return nullptr; }
  // The new client size (not called while minimised).
  virtual void Size(int width, int height) = 0;
  // The window has just been minimised.
  virtual void Minimiert() {}

  void WMSize();
  void WMMDIActivate(bool active);
  static QSize WMgetMinMaxInfo() { return QSize(200, 200); }

  // Menu bar position of the inserted edit menu (2, or 3 while maximised, in
  // the counting of the original, whose maximised window put its system menu
  // first) and whether one is inserted; shared by all document windows.
  static int BearbeitenMenuPos;
  static bool IsBearbeitenMenueDrin;

  TNewMDIWindow *Frame() const { return frame_; }
  QMdiSubWindow *SubWindow() const { return sub_; }
  void CloseWindow();
  // Shows the window minimised; the active window stays active, and a
  // maximised one stays maximised.
  void MinimiertZeigen();
  // Lets the user close the window (a close button in its title bar); call
  // before the window is first shown.
  void SetSchliessbar();

  void DefineCommand(uint16_t cm, std::function<void()> handler);
  // False when this window does not handle the command (it then goes to the frame).
  virtual bool WMCommand(uint16_t cm);

 protected:
  void resizeEvent(QResizeEvent *e) override;
  void showEvent(QShowEvent *e) override;
  bool eventFilter(QObject *o, QEvent *e) override;

 private:
  TNewMDIWindow *frame_;
  QMdiSubWindow *sub_;
  bool mayClose_ = false;
  bool shown_ = false;
  std::map<uint16_t, std::function<void()>> handlers_;
};

// Shows a status text from anywhere: a timed help text in the main window's
// status line (does nothing when there is no main window).
void StatusZeile(const QString &text);
// The same for a Windows-1252 text.
void StatusZeile1252(std::string_view text);
