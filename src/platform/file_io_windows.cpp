// Windows file calls take UTF-16: every UTF-8 path is widened at the call, so a user folder
// such as C:\Users\Zoë works. rename() there refuses to replace an existing file, so the atomic
// replace is MoveFileExW after the data is flushed.
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <algorithm>
#include <string>

#include "platform/file_io.hpp"
#include "platform/temp_name.hpp"

namespace sc {

namespace {

std::wstring widen(const std::string& s) {
  if (s.empty()) return {};
  const int n = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, s.data(),
                                    static_cast<int>(s.size()), nullptr, 0);
  if (n <= 0) return {};
  std::wstring w(static_cast<std::size_t>(n), L'\0');
  MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, s.data(), static_cast<int>(s.size()), w.data(),
                      n);
  return w;
}

std::string last_error_text() {
  const DWORD code = GetLastError();
  wchar_t* buf = nullptr;
  const DWORD n = FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, code, 0, reinterpret_cast<wchar_t*>(&buf), 0, nullptr);
  std::string out;
  if (n > 0 && buf != nullptr) {
    const int len =
        WideCharToMultiByte(CP_UTF8, 0, buf, static_cast<int>(n), nullptr, 0, nullptr, nullptr);
    out.resize(static_cast<std::size_t>(std::max(len, 0)));
    WideCharToMultiByte(CP_UTF8, 0, buf, static_cast<int>(n), out.data(), len, nullptr, nullptr);
    while (!out.empty() && (out.back() == '\n' || out.back() == '\r' || out.back() == ' '))
      out.pop_back();
  }
  if (buf != nullptr) LocalFree(buf);
  if (out.empty()) out = "system error " + std::to_string(code);
  return out;
}

bool write_all(HANDLE h, std::string_view content) {
  std::size_t done = 0;
  while (done < content.size()) {
    const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(content.size() - done, 1u << 30));
    DWORD n = 0;
    if (WriteFile(h, content.data() + done, chunk, &n, nullptr) == 0 || n == 0) return false;
    done += n;
  }
  return true;
}

// A name no other writer picks: ".NAME.<64 random bits>.tmp" beside the target.
std::wstring temp_name(const std::wstring& target) {
  const std::string narrow = unique_temp_suffix();
  const std::wstring suffix(narrow.begin(), narrow.end());  // ASCII only
  const auto slash = target.find_last_of(L"/\\");
  const std::wstring dir = slash == std::wstring::npos ? L"" : target.substr(0, slash + 1);
  const std::wstring base = slash == std::wstring::npos ? target : target.substr(slash + 1);
  return dir + L"." + base + suffix;
}

}  // namespace

std::FILE* open_file(const std::string& path, const char* mode) {
  const std::wstring wpath = widen(path);
  const std::wstring wmode = widen(mode);
  if (wpath.empty() || wmode.empty()) return nullptr;
  return _wfopen(wpath.c_str(), wmode.c_str());
}

bool read_regular_file(const std::string& path, std::size_t limit, std::string& out,
                       std::string& why) {
  const std::wstring wpath = widen(path);
  if (wpath.empty()) {
    why = "not a valid UTF-8 path";
    return false;
  }
  HANDLE h = CreateFileW(wpath.c_str(), GENERIC_READ,
                         FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                         OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) {
    why = last_error_text();
    return false;
  }
  // Pipes, consoles and devices open too; only files on a disk count.
  BY_HANDLE_FILE_INFORMATION info{};
  if (GetFileType(h) != FILE_TYPE_DISK || GetFileInformationByHandle(h, &info) == 0 ||
      (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
    why = "not a regular file";
    CloseHandle(h);
    return false;
  }
  const unsigned long long size =
      (static_cast<unsigned long long>(info.nFileSizeHigh) << 32) | info.nFileSizeLow;
  if (size > limit) {
    why = "larger than " + std::to_string(limit) + " bytes";
    CloseHandle(h);
    return false;
  }
  std::string bytes;
  bytes.resize(static_cast<std::size_t>(size));
  std::size_t done = 0;
  while (true) {
    if (done == bytes.size()) {
      // The file may have grown since it was measured: read on, within the limit.
      if (bytes.size() >= limit) break;
      bytes.resize(std::min(limit, bytes.size() + 4096));
    }
    DWORD n = 0;
    const DWORD want = static_cast<DWORD>(std::min<std::size_t>(bytes.size() - done, 1u << 30));
    if (ReadFile(h, bytes.data() + done, want, &n, nullptr) == 0) {
      why = last_error_text();
      CloseHandle(h);
      return false;
    }
    if (n == 0) break;
    done += n;
  }
  CloseHandle(h);
  bytes.resize(done);
  out = std::move(bytes);
  return true;
}

bool replace_file_atomically(const std::string& path, std::string_view content, std::string& why) {
  const std::wstring target = widen(path);
  if (target.empty()) {
    why = "not a valid UTF-8 path";
    return false;
  }
  // Each save makes a temporary file of its own, exclusively: two copies of the game saving into
  // one folder never share one, and nothing planted at a name (a link, a folder, another
  // program's file) is ever opened or written through.
  std::wstring tmp;
  HANDLE h = INVALID_HANDLE_VALUE;
  for (int attempt = 0; attempt < 16 && h == INVALID_HANDLE_VALUE; ++attempt) {
    tmp = temp_name(target);
    h = CreateFileW(tmp.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL,
                    nullptr);
    if (h == INVALID_HANDLE_VALUE && GetLastError() != ERROR_FILE_EXISTS &&
        GetLastError() != ERROR_ALREADY_EXISTS)
      break;
  }
  if (h == INVALID_HANDLE_VALUE) {
    why = last_error_text();
    return false;
  }
  bool ok = write_all(h, content) && FlushFileBuffers(h) != 0;
  if (!ok) why = last_error_text();
  if (CloseHandle(h) == 0 && ok) {
    ok = false;
    why = last_error_text();
  }
  // A link at the target is replaced itself; what it pointed to is left alone.
  if (ok && MoveFileExW(tmp.c_str(), target.c_str(),
                        MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) == 0) {
    ok = false;
    why = last_error_text();
  }
  if (!ok) DeleteFileW(tmp.c_str());
  return ok;
}

bool write_named_file(const std::string& path, std::string_view content, std::string& why) {
  const std::wstring target = widen(path);
  const DWORD attributes =
      target.empty() ? INVALID_FILE_ATTRIBUTES : GetFileAttributesW(target.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
    why = "it is a folder";
    return false;
  }
  return replace_file_atomically(path, content, why);
}

folder_lock::folder_lock(const std::string& dir) {
  // Without a settings folder nothing is written anywhere, a lock least of all.
  if (dir.empty()) return;
  std::string path = dir;
  if (!path.empty() && path.back() != '/' && path.back() != '\\') path += '\\';
  const std::wstring wpath = widen(path + k_folder_lock_file);
  if (wpath.empty()) return;
  // Opened without sharing: while one copy has it open, the other's open fails and it waits.
  const DWORD until = GetTickCount() + 250;
  while (true) {
    HANDLE h = CreateFileW(wpath.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_ALWAYS,
                           FILE_ATTRIBUTE_HIDDEN, nullptr);
    if (h != INVALID_HANDLE_VALUE) {
      handle_ = h;
      held_ = true;
      return;
    }
    if (GetLastError() != ERROR_SHARING_VIOLATION || static_cast<LONG>(GetTickCount() - until) >= 0)
      return;
    Sleep(1);
  }
}

folder_lock::~folder_lock() {
  if (handle_ != nullptr) CloseHandle(static_cast<HANDLE>(handle_));
}

}  // namespace sc
