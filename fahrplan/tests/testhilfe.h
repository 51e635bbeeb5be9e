// Small helpers of the editor's tests.
#pragma once

#include <QAbstractButton>
#include <QTest>

#include "uikit/dialog.h"

// Clicks the button with the control id inside a dialog.
inline void KlickKnopf(QWidget *dlg, int id) {
  auto *b = qobject_cast<QAbstractButton *>(FindControl(dlg, id));
  QVERIFY2(b, qPrintable(QStringLiteral("no button %1").arg(id)));
  QTest::mouseClick(b, Qt::LeftButton);
}
