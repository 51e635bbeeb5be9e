/*
 * Turns a colour number into its German name, its RGB value and ready-made drawing tools. Two
 * constant tables hold names and components; the name and RGB functions reach them through graph
 * and regler, which check the number first. The TFarbWerkzeuge constructor goes through both
 * colour ranges by way of the RGB functions and fills two arrays, from which Graph and Regler hand
 * out references.
 */
#include "farben.h"

#include "interr.h"

namespace {

struct RFarbe {
  const char *name;
  int r, g, b;
};

// The row number is the value of TGraphenFarbe, so the rows must stay in the enum's order. The
// names are read with fromUtf8 and must therefore be stored as UTF-8.
constexpr RFarbe GraphenFarben[AnzahlGraphenFarben] = {
    {"schwarz", 0, 0, 0},    {"rot", 255, 0, 0},    {"grün", 0, 255, 0},   {"blau", 0, 0, 255},
    {"türkis", 0, 255, 255}, {"gelb", 255, 255, 0}, {"braun", 143, 64, 0},
};

constexpr RFarbe ReglerFarben[AnzahlEditorReglerFarben] = {
    {"keine", 0, 0, 0},   {"blau", 0, 0, 255},   {"braun", 143, 64, 0},
    {"grau", 96, 96, 96}, {"gelb", 255, 255, 0}, {"violett", 255, 0, 255},
};

const RFarbe &graph(TGraphenFarbe f) {
  const int i = static_cast<int>(f);
  FP_ASSERT(i >= 0 && i < AnzahlGraphenFarben, ie_IndexAusserhalb);
  return GraphenFarben[i];
}

const RFarbe &regler(TReglerFarbe f) {
  const int i = static_cast<int>(f);
  FP_ASSERT(i >= 0 && i < AnzahlEditorReglerFarben, ie_IndexAusserhalb);
  return ReglerFarben[i];
}

}  // namespace

QString GraphenFarbeName(TGraphenFarbe f) { return QString::fromUtf8(graph(f).name); }
QColor GraphenFarbeRGB(TGraphenFarbe f) {
  const RFarbe &c = graph(f);
  return QColor(c.r, c.g, c.b);
}
QString ReglerFarbeName(TReglerFarbe f) { return QString::fromUtf8(regler(f).name); }
QColor ReglerFarbeRGB(TReglerFarbe f) {
  const RFarbe &c = regler(f);
  return QColor(c.r, c.g, c.b);
}

QString SReglerFarbe2String(TReglerFarbenSet set) {
  QString s;
  for (int k = 0; k < AnzahlEditorReglerFarben; ++k) {
    // A set with the colours 1 and 4 gives "blau, gelb", an empty set an empty string. Colours
    // above 5 have no row here and are passed over.
    if (!ReglerFarbeInSet(k, set)) continue;
    if (!s.isEmpty()) s += QStringLiteral(", ");
    s += QString::fromUtf8(ReglerFarben[k].name);
  }
  return s;
}

TFarbWerkzeuge::TFarbWerkzeuge() {
  for (int i = 0; i < AnzahlGraphenFarben; ++i) {
    const QColor c = GraphenFarbeRGB(static_cast<TGraphenFarbe>(i));
    graph_[i] = {gdi::Pen{gdi::PS_SOLID, 1, c}, gdi::Pen{gdi::PS_DOT, 1, c}, gdi::Brush::solid(c)};
  }
  for (int i = 0; i < AnzahlEditorReglerFarben; ++i) {
    const QColor c = ReglerFarbeRGB(static_cast<TReglerFarbe>(i));
    regler_[i] = {gdi::Pen{gdi::PS_SOLID, 1, c}, gdi::Pen{gdi::PS_SOLID, 2, c}, gdi::Brush::solid(c)};
  }
}

TFarbWerkzeuge::~TFarbWerkzeuge() = default;

// The reference points into this object and is valid as long as the object lives.
const RGraphenFarbWerkzeug &TFarbWerkzeuge::Graph(TGraphenFarbe f) const {
  const int i = static_cast<int>(f);
  FP_ASSERT(i >= 0 && i < AnzahlGraphenFarben, ie_IndexAusserhalb);
  return graph_[i];
}

const RReglerFarbWerkzeug &TFarbWerkzeuge::Regler(TReglerFarbe f) const {
  const int i = static_cast<int>(f);
  FP_ASSERT(i >= 0 && i < AnzahlEditorReglerFarben, ie_IndexAusserhalb);
  return regler_[i];
}
