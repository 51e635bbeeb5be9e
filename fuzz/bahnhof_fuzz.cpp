// Fuzzer for the station database reader: any bytes as the content of a
// database file. Besides crashes and undefined behaviour it stops when a text
// the reader accepts is written back as a file that the reader refuses or
// reads as other stations.
#include <cstddef>
#include <cstdint>

#include "bfstore.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *daten, std::size_t groesse) {
  return bf::BfLeserPruefen(daten, groesse);
}
