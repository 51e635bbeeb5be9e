// The library's dialogs: open and create file dialogs, station selection,
// status of the open databases and the information of one database.
#pragma once

#include <QString>

#include <cstdint>
#include <optional>

class QWidget;

namespace bfdlg {

// The confirmed path, or nothing on cancel.
std::optional<QString> DateiOeffnenDialog(QWidget *owner);
std::optional<QString> DateiErzeugenDialog(QWidget *owner);

// The chosen station number, 0 on cancel or when the handle became invalid.
uint16_t BahnhofsAuswahlDialog(QWidget *owner, uint16_t handle, const QString &titel);

// The list of open databases; a double click shows one database's information.
void StatusDialog(QWidget *owner);

// The control of a dialog that carries the numeric id.
QWidget *Control(QWidget *dialog, int id);

QString VersionsText();

}  // namespace bfdlg
