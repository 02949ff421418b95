#pragma once

#include "database/DatabaseError.h"

#include <firebird/Interface.h>

#include <cstdint>
#include <string>
#include <vector>

namespace lunavia::firebird {

/// The codes of a failed call's status vector: every error code in order, and the operating
/// system's error number when the vector carries one (0 otherwise).
struct ErrorCodes {
  std::vector<std::intptr_t> codes;
  int osError = 0;

  bool Has(std::intptr_t code) const;
};

ErrorCodes ReadErrorCodes(const Firebird::IStatus* status);

/// The one conversion of a failed call into a DatabaseError: the server's message as the
/// client formats it (UTF-8), its SQLCODE and SQLSTATE.
DatabaseError MakeDatabaseError(const Firebird::IStatus* status);

/// A copy of `error` whose what() is `headline`, a line break and the server's message;
/// ServerMessage(), SqlCode() and SqlState() are kept.
DatabaseError WithHeadline(const DatabaseError& error, const std::string& headline);

/// What went wrong when a database could not be opened, in Portuguese for the user ("o arquivo
/// não existe."), or empty when the codes say nothing more than the server's message.
/// `localPath` is true when the name is a file of this machine (not "host:path").
std::string DescribeOpenFailure(const ErrorCodes& codes, const std::string& path, bool localPath);

}  // namespace lunavia::firebird
