/*
 * Turns failed Firebird calls into program errors. MakeDatabaseError formats a status vector into
 * a UTF-8 message with its SQLCODE and SQLSTATE. ReadErrorCodes pulls the raw error codes and the
 * first operating system error number out of the same vector. DescribeOpenFailure maps those
 * codes, after a look at the file itself for local names, to a short Portuguese reason for a
 * failed open, or to nothing.
 */
#include "FirebirdError.h"

#include "Api.h"
#include "strings/Win1252.h"

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <system_error>

namespace lunavia::firebird {

namespace {

// True when `text` is well-formed UTF-8. Server messages carry names and values in the
// connection's character set, but a file name passed as UTF-8 comes back as UTF-8.
bool IsUtf8(const std::string& text) {
  std::size_t i = 0;
  const std::size_t n = text.size();
  // Each lead byte fixes how many continuation bytes follow, and C0, C1 and bytes above F4 are
  // rejected. The bytes C3 A9 pass as one character, while a lone E9 fails because it needs two
  // continuation bytes.
  while (i < n) {
    const auto c = static_cast<unsigned char>(text[i]);
    std::size_t extra;
    if (c < 0x80) {
      ++i;
      continue;
    } else if (c >= 0xC2 && c <= 0xDF) {
      extra = 1;
    } else if (c >= 0xE0 && c <= 0xEF) {
      extra = 2;
    } else if (c >= 0xF0 && c <= 0xF4) {
      extra = 3;
    } else {
      return false;
    }
    for (std::size_t k = 1; k <= extra; ++k) {
      // A sequence cut short by the end of the text makes the whole text count as not UTF-8.
      if (i + k >= n) return false;
      if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return false;
    }
    i += extra + 1;
  }
  return true;
}

std::string ToProgramText(std::string message) {
  // Text that is not valid UTF-8 is taken to be WIN1252 and goes through Win1252::ToUtf8.
  return IsUtf8(message) ? message : Win1252::ToUtf8(message);
}

}  // namespace

bool ErrorCodes::Has(std::intptr_t code) const {
  return std::find(codes.begin(), codes.end(), code) != codes.end();
}

ErrorCodes ReadErrorCodes(const Firebird::IStatus* status) {
  ErrorCodes result;
  const intptr_t* v = status->getErrors();
  // A null vector yields empty codes. Only isc_arg_gds entries become codes, and only the first
  // Unix or Win32 error number is kept.
  while (v && *v != isc_arg_end) {
    const intptr_t kind = v[0];
    if (kind == isc_arg_gds) {
      result.codes.push_back(v[1]);
    } else if (kind == isc_arg_unix || kind == isc_arg_win32) {
      if (result.osError == 0) result.osError = static_cast<int>(v[1]);
    }
    // A cstring argument takes three slots (kind, length, pointer); every other kind takes two.
    v += kind == isc_arg_cstring ? 3 : 2;
  }
  return result;
}

DatabaseError MakeDatabaseError(const Firebird::IStatus* status) {
  auto* raw = const_cast<Firebird::IStatus*>(status);
  char buffer[8192];
  // formatStatus gets one byte less than the buffer, and the length it reports is clamped to that
  // size before the string is built. Trailing line breaks are then removed.
  const unsigned length = Util()->formatStatus(buffer, sizeof buffer - 1, raw);
  std::string message(buffer, std::min<std::size_t>(length, sizeof buffer - 1));
  while (!message.empty() && (message.back() == '\n' || message.back() == '\r')) message.pop_back();

  const ISC_STATUS* vector = status->getErrors();
  const int sqlCode = static_cast<int>(isc_sqlcode(vector));
  char state[6] = {};
  // state holds five SQLSTATE characters plus the zero terminator, already zero-filled.
  fb_sqlstate(state, vector);
  return DatabaseError(ToProgramText(std::move(message)), sqlCode, state);
}

DatabaseError WithHeadline(const DatabaseError& error, const std::string& headline) {
  return error.WithHeadline(headline);
}

std::string DescribeOpenFailure(const ErrorCodes& codes, const std::string& path, bool localPath) {
  std::error_code ec;
  const std::filesystem::path file(path);
  // For a local name the file system is asked first, so a missing file or a folder is reported as
  // such whatever codes the server sent.
  if (localPath) {
    const auto st = std::filesystem::status(file, ec);
    if (st.type() == std::filesystem::file_type::not_found) return "o arquivo não existe.";
    if (st.type() == std::filesystem::file_type::directory)
      return "o caminho indicado é uma pasta, não um arquivo de banco de dados.";
  }
  // Checks run in a fixed order and the first match wins. A status that carries both a lock
  // conflict and an access error is therefore described as the database being in use.
  const int os = codes.osError;
  if (codes.Has(isc_already_opened) || codes.Has(isc_lock_conflict) ||
      codes.Has(isc_lock_timeout) || codes.Has(isc_deadlock) || os == EAGAIN || os == EBUSY)
    return "o banco de dados está em uso por outro programa.";
  if (codes.Has(isc_io_access_err) || os == EACCES || os == EPERM)
    return "não há permissão para abrir o arquivo.";
  if (codes.Has(isc_bad_db_format)) return "o arquivo não é um banco de dados Firebird.";
  if (codes.Has(isc_wrong_ods))
    return "o arquivo é de uma versão do Firebird que este programa não abre.";
  if (codes.Has(isc_db_corrupt) || codes.Has(isc_bad_checksum) || codes.Has(isc_page_type_err) ||
      codes.Has(isc_badpage) || codes.Has(isc_no_crypt_plugin) || codes.Has(isc_decrypt_error))
    return "o banco de dados está danificado.";
  // A plain I/O error is blamed on the file only for a local path; for a remote name it falls
  // through to the checks below.
  if (codes.Has(isc_io_error) && localPath)
    return "o arquivo não é um banco de dados Firebird ou está danificado.";
  if (codes.Has(isc_login)) return "o usuário ou a senha não foram aceitos.";
  if (codes.Has(isc_shutdown)) return "o banco de dados está desligado para manutenção.";
  // A server that accepts the connection but never answers ends, after the connection's time
  // limit, as a rejected connection.
  if (codes.Has(isc_network_error) || codes.Has(isc_net_connect_err) ||
      codes.Has(isc_unavailable) || codes.Has(isc_connect_reject) || codes.Has(isc_net_read_err))
    return "não foi possível falar com o servidor do banco de dados.";
  // Empty tells the caller that the codes add nothing to the server's message.
  return {};
}

}  // namespace lunavia::firebird
