/*
 * Computes model time as a base plus the real time since that base multiplied by the ratio, and
 * parses and formats the clock's values. The base is a pair, basisModell_ and basisReal_, that
 * belongs together. Operations that would bend the line while the clock runs first store the
 * current model time as the new base. A stopped clock ignores the time source and simply returns
 * basisModell_.
 */
#include "modelluhr.h"

#include <chrono>
#include <cmath>
#include <cstdio>

namespace betrieb {

int64_t TSystemZeit::JetztMs() const {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

std::string UhrzeitText(int minuten) {
  char b[8];
  std::snprintf(b, sizeof b, "%02d:%02d", (minuten / 60) % 100, minuten % 60);
  return b;
}

std::string UhrzeitTextSekunden(int64_t ms) {
  const int s = static_cast<int>(ms / 1000);
  char b[12];
  std::snprintf(b, sizeof b, "%02d:%02d:%02d", (s / 3600) % 100, (s / 60) % 60, s % 60);
  return b;
}

std::string VerhaeltnisText(double v) {
  char b[32];
  // Rounds to two decimals, and %g drops trailing zeros, so 12.0 prints as "12" and 4.5 keeps its
  // single decimal.
  std::snprintf(b, sizeof b, "%g", std::round(v * 100) / 100);
  std::string s = std::string("1:") + b;
  for (char &c : s)
    if (c == '.') c = ',';
  return s;
}

namespace {

void melden(std::string *fehler, const char *text) {
  if (fehler) *fehler = text;
}

bool ziffern(std::string_view s) {
  if (s.empty()) return false;
  for (char c : s)
    if (c < '0' || c > '9') return false;
  return true;
}

std::string_view getrimmt(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

}  // namespace

bool VerhaeltnisGueltig(double v, std::string *fehler) {
  if (!std::isfinite(v) || v < MinVerhaeltnis || v > MaxVerhaeltnis) {
    melden(fehler, "Das Verhältnis muss zwischen 1:1 und 1:12 liegen.");
    return false;
  }
  return true;
}

bool StartzeitGueltig(int minuten, std::string *fehler) {
  if (minuten < 0 || minuten >= 1440) {
    melden(fehler, "Die Uhrzeit muss zwischen 00:00 und 23:59 liegen.");
    return false;
  }
  return true;
}

std::optional<int> UhrzeitLesen(std::string_view text, std::string *fehler) {
  const std::string_view s = getrimmt(text);
  const std::size_t p = s.find_first_of(":.");
  const std::string_view h = p == std::string_view::npos ? s : s.substr(0, p);
  const std::string_view m = p == std::string_view::npos ? std::string_view{} : s.substr(p + 1);
  // Allowing at most two digits in each part also means that std::stoi below can neither throw nor
  // overflow.
  if (!ziffern(h) || h.size() > 2 || !ziffern(m) || m.size() != 2) {
    melden(fehler, "Bitte die Uhrzeit als SS:MM angeben, z. B. 06:30.");
    return std::nullopt;
  }
  const int stunde = std::stoi(std::string(h)), minute = std::stoi(std::string(m));
  // Minutes need their own check: "12:60" would add up to 780 and pass as 13:00. "24:00" gives
  // 1440 and fails the range check.
  if (minute > 59 || !StartzeitGueltig(stunde * 60 + minute, fehler)) {
    melden(fehler, "Die Uhrzeit muss zwischen 00:00 und 23:59 liegen.");
    return std::nullopt;
  }
  return stunde * 60 + minute;
}

std::optional<double> VerhaeltnisLesen(std::string_view text, std::string *fehler) {
  std::string_view s = getrimmt(text);
  if (s.size() > 2 && s.substr(0, 2) == "1:") s = getrimmt(s.substr(2));
  std::string zahl;
  bool komma = false, ziffer = false;
  for (std::size_t i = 0; i < s.size(); ++i) {
    const char c = s[i];
    if (c >= '0' && c <= '9') {
      ziffer = true;
      zahl += c;
    } else if ((c == ',' || c == '.') && !komma) {
      komma = true;
      zahl += '.';
    } else if (c == '-' && i == 0) {
      zahl += c;
    } else {
      // Clearing ziffer marks the whole entry as unreadable, even after valid digits as in "4x".
      ziffer = false;
      break;
    }
  }
  // An empty zahl implies that ziffer is false, so back() is never called on an empty string.
  if (!ziffer || zahl.back() == '.') {
    melden(fehler, "Bitte das Verhältnis als Zahl von 1 bis 12 angeben, z. B. 4 oder 4,5.");
    return std::nullopt;
  }
  const double v = std::strtod(zahl.c_str(), nullptr);
  if (!VerhaeltnisGueltig(v, fehler)) return std::nullopt;
  return v;
}

TModellUhr::TModellUhr(const TZeitquelle &quelle) : quelle_(&quelle) {}

void TModellUhr::SetZeitquelle(const TZeitquelle &quelle) {
  // Must come first: the time elapsed so far can only be read from the old source.
  basisModell_ = ModellMs();
  quelle_ = &quelle;
  basisReal_ = quelle_->JetztMs();
}

bool TModellUhr::SetStartzeit(int minuten, std::string *fehler) {
  if (!StartzeitGueltig(minuten, fehler)) return false;
  start_ = minuten;
  // An active clock keeps its time; the new start time then takes effect at the next Starten or
  // Zuruecksetzen.
  if (!aktiv_) basisModell_ = start_ * MsProMinute;
  return true;
}

bool TModellUhr::SetVerhaeltnis(double v, std::string *fehler) {
  if (!VerhaeltnisGueltig(v, fehler)) return false;
  // Without a new base the new ratio would also apply to time already elapsed: after one real
  // minute at 4.5, changing to 1 would throw the clock back from 4.5 model minutes to 1.
  if (laeuft_) {
    basisModell_ = ModellMs();
    basisReal_ = quelle_->JetztMs();
  }
  verh_ = v;
  return true;
}

void TModellUhr::Starten() {
  basisModell_ = start_ * MsProMinute;
  basisReal_ = quelle_->JetztMs();
  laeuft_ = aktiv_ = true;
}

void TModellUhr::Anhalten() {
  if (!laeuft_) return;
  // Has to precede clearing laeuft_, since ModellMs would otherwise return the old base and lose
  // the time run since.
  basisModell_ = ModellMs();
  laeuft_ = false;
}

void TModellUhr::Fortsetzen() {
  if (laeuft_) return;
  // Moves only the real base, so the length of the pause does not count.
  basisReal_ = quelle_->JetztMs();
  laeuft_ = aktiv_ = true;
}

void TModellUhr::Zuruecksetzen() {
  laeuft_ = aktiv_ = false;
  basisModell_ = start_ * MsProMinute;
}

bool TModellUhr::Stellen(int minuten, std::string *fehler) {
  if (!StartzeitGueltig(minuten, fehler)) return false;
  basisModell_ = minuten * MsProMinute;
  basisReal_ = quelle_->JetztMs();
  // Leaves laeuft_ as it is, but a clock set while stopped now counts as Aktiv and can be
  // continued from that time.
  aktiv_ = true;
  return true;
}

int64_t TModellUhr::ModellMs() const {
  if (!laeuft_) return basisModell_;
  const int64_t real = quelle_->JetztMs() - basisReal_;
  const int64_t t = basisModell_ + static_cast<int64_t>(std::floor(static_cast<double>(real) * verh_));
  // Folds into one day: 23:58 plus two model minutes is 86,400,000 ms and becomes 0.
  return ((t % MsProTag) + MsProTag) % MsProTag;
}

int64_t TModellUhr::MsBisNaechsteMinute() const {
  if (!laeuft_) return -1;
  const int64_t rest = MsProMinute - ModellMs() % MsProMinute;
  // Rounds up so that a timer set to this value does not fire before the minute changes.
  const int64_t ms = static_cast<int64_t>(std::ceil(static_cast<double>(rest) / verh_));
  return ms < 1 ? 1 : ms;
}

}  // namespace betrieb
