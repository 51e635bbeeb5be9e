#include "bildbaender.h"

#include <QImage>
#include <QPainter>
#include <QThread>

#include <algorithm>
#include <cstring>
#include <thread>

#include "nebenher.h"

int BildFaeden() { return std::clamp(QThread::idealThreadCount(), 1, 4); }

std::vector<std::unique_ptr<TSeitenQuelle>> Zweige(const TSeitenQuelle &seiten, int faeden) {
  std::vector<std::unique_ptr<TSeitenQuelle>> zweige;
  if (!seiten.InBaendern()) return zweige;
  for (int i = 1; i < faeden; ++i) {
    std::unique_ptr<TSeitenQuelle> z = seiten.Zweig();
    if (!z) break;
    zweige.push_back(std::move(z));
  }
  return zweige;
}

namespace {

// The rows [oben, unten) of the page drawn into bild (the whole page, so that
// lines are clipped as on the page).
bool BandZeichnen(TSeitenQuelle &quelle, int seite, QImage &bild, int oben, int unten, int dpi, QString &fehler) {
  QPainter p(&bild);
  p.setClipRect(QRect(0, oben, bild.width(), unten - oben));
  return quelle.Zeichnen(seite, p, bild.size(), dpi, fehler);
}

}  // namespace

bool BildZeichnen(TSeitenQuelle &seiten, std::vector<std::unique_ptr<TSeitenQuelle>> &zweige, int seite, QImage &bild,
                  int dpi, QString &fehler) {
  if (zweige.empty()) {
    QPainter p(&bild);
    return seiten.Zeichnen(seite, p, bild.size(), dpi, fehler);
  }
  const int n = static_cast<int>(zweige.size()) + 1;
  const int h = bild.height();
  // Each further band on a page of its own, copied into bild when done. Only
  // its rows are taken from bild (and so take memory); what its thread draws
  // beyond them is not kept.
  const qsizetype zeile = bild.bytesPerLine();
  std::vector<QImage> baender;
  for (int k = 1; k < n; ++k) {
    QImage &b = baender.emplace_back(bild.size(), bild.format());
    if (b.isNull()) {
      fehler = QStringLiteral("%1: zu wenig Speicher für das Bild").arg(seiten.Titel(seite));
      return false;
    }
    b.setDotsPerMeterX(bild.dotsPerMeterX());
    b.setDotsPerMeterY(bild.dotsPerMeterY());
    const int oben = h * k / n, unten = h * (k + 1) / n;
    std::memcpy(b.scanLine(oben), bild.constScanLine(oben),
                static_cast<std::size_t>(zeile) * static_cast<std::size_t>(unten - oben));
  }
  std::vector<QString> fehlerJe(static_cast<std::size_t>(n));
  std::vector<char> ok(static_cast<std::size_t>(n), 0);
  std::vector<std::thread> faeden;
  faeden.reserve(zweige.size());
  for (int k = 1; k < n; ++k)
    Nebenher(faeden, [&, k] {
      const auto i = static_cast<std::size_t>(k);
      ok[i] = BandZeichnen(*zweige[i - 1], seite, baender[i - 1], h * k / n, h * (k + 1) / n, dpi, fehlerJe[i]);
    });
  ok[0] = BandZeichnen(seiten, seite, bild, 0, h / n, dpi, fehlerJe[0]);
  for (std::thread &t : faeden) t.join();
  for (int k = 0; k < n; ++k)
    if (!ok[static_cast<std::size_t>(k)]) {
      fehler = fehlerJe[static_cast<std::size_t>(k)];
      return false;
    }
  for (int k = 1; k < n; ++k) {
    const int oben = h * k / n, unten = h * (k + 1) / n;
    std::memcpy(bild.scanLine(oben), baender[static_cast<std::size_t>(k - 1)].constScanLine(oben),
                static_cast<std::size_t>(zeile) * static_cast<std::size_t>(unten - oben));
  }
  return true;
}
