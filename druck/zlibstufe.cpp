// Qt's PDF engine compresses every page and font stream with zlib's default
// level and offers no setting for it. On crowded pages that deflate is a third
// of the whole export, so druck supplies the one zlib entry Qt calls for it:
// the default level becomes the fastest, as for the PNG files. The streams stay
// Flate streams any reader reads; they are about a third larger.
//
// Defined in the program itself, the function takes the place of zlib's for
// the libraries the program loads (zlib's own is the same call with the level
// passed through). An explicit level is kept.
#include <zlib.h>

extern "C" int deflateInit_(z_streamp strm, int level, const char *version, int stream_size) {
  if (level == Z_DEFAULT_COMPRESSION) level = Z_BEST_SPEED;
  return deflateInit2_(strm, level, Z_DEFLATED, MAX_WBITS, 8, Z_DEFAULT_STRATEGY, version, stream_size);
}
