// The two list dialogs with which the editor asks for one entry of a list, and
// optionally a name.
#pragma once

#include <QString>
#include <QStringList>

#include "uikit/dialog.h"

class QListWidget;

class TAbstractDialog : public TDialog {
  Q_OBJECT
 public:
  TAbstractDialog(QWidget *parent, const TDialogTemplate &tmpl, QString fensterName, QStringList arr, int hilfeThema);

  QString FensterName;
  QStringList Arr;
  int HilfeThema;

  void SetupWindow() override;
  void IDHilfe() override { ZeigeHilfe(this, HilfeThema); }

 protected:
  QListWidget *Liste() const;
};

class TListboxDialog : public TAbstractDialog {
  Q_OBJECT
 public:
  // edit: the entry chosen at the start, from 1; 0 = none.
  TListboxDialog(QWidget *parent, QString fensterName, QStringList arr, int edit, int hilfeThema,
                 const TDialogTemplate &tmpl = TDialogTemplate());

  int Edit;  // the chosen entry, from 1; 0 = none

  void SetupWindow() override;
  void OK() override;
};

class TEditListboxDialog : public TListboxDialog {
  Q_OBJECT
 public:
  TEditListboxDialog(QWidget *parent, QString fensterName, QString edittitel, QString editstring, int maxLaenge,
                     QString listboxtitel, QStringList arr, int edit, int hilfeThema);

  QString listboxtitel;
  QString edittitel;
  QString editstring;
  int MaxLaenge;

  void SetupWindow() override;
  void OK() override;
};

// Run the dialogs modally; true when the user confirmed, and only then are the
// chosen entry (from 1) and the edit text written back.
bool MachListboxDialog(QWidget *parent, const QString &caption, int &auswahl, const QStringList &texte, int hilfeThema);
bool MachEditListboxDialog(QWidget *parent, const QString &caption, const QString &editTitel, QString &editText,
                           int maxLaenge, const QString &listTitel, int &auswahl, const QStringList &texte,
                           int hilfeThema);
