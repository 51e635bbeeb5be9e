#include "uikit/tabdelegate.h"

#include <QApplication>
#include <QPainter>

void TTabDelegate::paint(QPainter *p, const QStyleOptionViewItem &option, const QModelIndex &index) const {
  QStyleOptionViewItem o = option;
  initStyleOption(&o, index);
  const QString text = o.text;
  o.text.clear();
  const QWidget *w = o.widget;
  (w ? w->style() : QApplication::style())->drawControl(QStyle::CE_ItemViewItem, &o, p, w);
  p->save();
  p->setPen(o.state & QStyle::State_Selected ? o.palette.color(QPalette::HighlightedText)
                                             : o.palette.color(QPalette::Text));
  p->setFont(o.font);
  p->drawText(o.rect.adjusted(3, 0, -3, 0), Qt::AlignVCenter | Qt::AlignLeft | Qt::TextExpandTabs, text);
  p->restore();
}
