/*
 * Reads the version texts of shared libraries and shows them in a modal box. A library is looked
 * for beside the running program, then beside the library or program holding this code, and only
 * then by the loader's own search. It is loaded just long enough to call its VERSION function and
 * copy the text; failures come back as placeholder texts, so the box can show every result as it
 * is.
 */
#include "about.h"

#include <QCoreApplication>
#include <QAbstractButton>
#include <QLabel>

#include <dlfcn.h>
#include <link.h>
#include <sys/stat.h>

#include <cstring>

#include "dialogs.h"
#include "host.h"

namespace mervak {

namespace {

const char *const kNotFound = "---------";
const char *const kLoadError = "- error -";
const char *const kNoVersion = "nil";

bool isFile(const std::string &path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::string folderOf(const std::string &path) {
  auto slash = path.rfind('/');
  // "/opt/a/b.so" gives "/opt/a"; a bare file name gives an empty string, which libraryVersion
  // skips.
  return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

std::string executableFolder() {
  char buffer[4096];
  ssize_t n = ::readlink("/proc/self/exe", buffer, sizeof buffer - 1);
  if (n <= 0) return {};
  // readlink writes no terminating zero, so the length has to come from n.
  return folderOf(std::string(buffer, size_t(n)));
}

std::string ownFolder() {
  // The address of a function defined here makes dladdr name the file that contains this code.
  Dl_info info{};
  if (::dladdr(reinterpret_cast<void *>(&libraryVersion), &info) == 0 || !info.dli_fname) return {};
  return folderOf(info.dli_fname);
}

// A symbol of the library itself; dlsym also finds those of the libraries it
// depends on, and theirs is not its export.
void *ownSymbol(void *handle, const char *name) {
  void *sym = ::dlsym(handle, name);
  if (!sym) return nullptr;
  link_map *map = nullptr;
  Dl_info info{};
  if (::dlinfo(handle, RTLD_DI_LINKMAP, &map) != 0 || !map || ::dladdr(sym, &info) == 0 || !info.dli_fname)
    return nullptr;
  return std::strcmp(info.dli_fname, map->l_name) == 0 ? sym : nullptr;
}

}  // namespace

std::string libraryVersion(const char *fileName) {
  void *handle = nullptr;
  bool tried = false;
  for (const std::string &folder : {executableFolder(), ownFolder()}) {
    if (folder.empty()) continue;
    std::string path = folder + "/" + fileName;
    if (!isFile(path)) continue;
    tried = true;
    handle = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    // The first folder that has the file decides: if it does not load, the next folder is not
    // tried.
    if (!handle) return kLoadError;
    break;
  }
  if (!tried) {
    handle = ::dlopen(fileName, RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
      // Only the library itself missing counts as not found, not a missing dependency.
      const char *why = ::dlerror();
      // The whole message is compared, so any other wording counts as a load error.
      const std::string missing = std::string(fileName) + ": cannot open shared object file: No such file or directory";
      return (why && missing == why) ? kNotFound : kLoadError;
    }
  }
  std::string version = kNoVersion;
  using VersionFn = const char *(*)();
  if (auto fn = reinterpret_cast<VersionFn>(ownSymbol(handle, "VERSION"))) {
    const char *text = fn();
    // The text may lie in the library's own memory, so it is copied before dlclose.
    if (text) version = text;
  }
  ::dlclose(handle);
  return version;
}

void runAboutBox(TOOL_HWND owner) {
  if (!haveGui()) return;
  QDialog dialog(ownerWidget(owner));
  if (!applyTemplate(&dialog, name2Resource("aboutdlls"))) return;
  const char *const files[] = {"libmervak.so", "libbahnhof.so", "libkolmarn.so", "libtrassik.so"};
  // Rows 0 to 3 fill the labels with ids 101 to 104.
  for (int row = 0; row < 4; ++row)
    if (auto *value = control<QLabel>(&dialog, 101 + row)) value->setText(host::toQt(libraryVersion(files[row])));
  if (auto *ok = control<QAbstractButton>(&dialog, 1))
    QObject::connect(ok, &QAbstractButton::clicked, &dialog, &QDialog::accept);
  dialog.exec();
}

}  // namespace mervak
