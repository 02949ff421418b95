#pragma once

#include "run/RunControl.h"
#include "run/RunLog.h"

#include <chrono>
#include <exception>
#include <string>

namespace lunavia::run {

/// The run's first lines: a separator with the program version and the mode, then the
/// databases, the MySQL server and user, the output folder and the Firebird user. Passwords
/// are never written.
void RegistrarInicio(TRunLog& ALog, const TRunRequest& ARequest);

/// An error that ended the run: its whole message and, for a database error, SQLCODE,
/// SQLSTATE and the statement that failed when it is known.
void RegistrarErro(TRunLog& ALog, const std::exception& AError);

/// The run's last line: how it ended and how long it took.
void RegistrarFim(TRunLog& ALog, const std::string& ADesfecho, std::chrono::milliseconds ATempo);

/// How a run that raised no error ended, in the log's words.
std::string DescreverDesfecho(TRunOutcome AOutcome);

}  // namespace lunavia::run
