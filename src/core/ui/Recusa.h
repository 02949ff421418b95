#pragma once

#include <stdexcept>
#include <string>

namespace lunavia {

/// Raised before a run writes anything, when what it was given does not fit the mode: the same
/// database given twice, a database of another dialect or that is not an ERP database, objects
/// the steps need missing, an output folder that cannot be written, a merge already done.
/// Nothing has been written. The run control shows the title and the message as an error and
/// ends the run with roRecusado (the console exits with status 2). Raised by the analysis and
/// the modes' checks, so it lives below both.
class TExecucaoRecusada : public std::runtime_error {
public:
  TExecucaoRecusada(std::string ATitulo, const std::string& AMensagem)
      : std::runtime_error(AMensagem), titulo_(std::move(ATitulo)) {}

  const std::string& Titulo() const { return titulo_; }

private:
  std::string titulo_;
};

}  // namespace lunavia
