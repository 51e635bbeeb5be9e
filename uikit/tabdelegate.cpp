#include "uikit/tabdelegate.h"

#include <QApplication>
#include <QPainter>

#include <algorithm>
#include <vector>

namespace {

// The x of each tab's column, relative to the text's start: the n-th part of
// every entry starts right of the widest n-th part before it (two spaces apart).
std::vector<int> tabSpalten(const QAbstractItemModel *m, int column, const QFontMetrics &fm) {
  std::vector<int> breiten;
  for (int i = 0; m && i < m->rowCount(); ++i) {
    const QStringList teile = m->index(i, column).data().toString().split(QLatin1Char('\t'));
    for (qsizetype k = 0; k + 1 < teile.size(); ++k) {
      if (breiten.size() <= std::size_t(k)) breiten.resize(std::size_t(k) + 1, 0);
      breiten[std::size_t(k)] = std::max(breiten[std::size_t(k)], fm.horizontalAdvance(teile[k]));
    }
  }
  std::vector<int> x;
  int links = 0;
  for (int b : breiten) x.push_back(links += b + fm.horizontalAdvance(QStringLiteral("  ")));
  return x;
}

}  // namespace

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
  const QRect r = o.rect.adjusted(3, 0, -3, 0);
  const int flags = Qt::AlignVCenter | Qt::AlignLeft;
  const QStringList teile = text.split(QLatin1Char('\t'));
  if (teile.size() == 1) {
    p->drawText(r, flags, text);
  } else {
    // The parts behind the tabs stand in columns common to all entries.
    const std::vector<int> x = tabSpalten(index.model(), index.column(), QFontMetrics(o.font));
    p->drawText(r, flags, teile.front());
    for (qsizetype k = 1; k < teile.size(); ++k)
      p->drawText(r.adjusted(x[std::size_t(k - 1)], 0, 0, 0), flags, teile[k]);
  }
  p->restore();
}
