// List entries drawn with their tabs expanded (a list widget shows a tab as a
// box): the parts behind the tabs stand in columns common to all entries.
#pragma once

#include <QStyledItemDelegate>

class TTabDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  void paint(QPainter *p, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
};
