#pragma once

#include "run/ConnectionFactory.h"

namespace lunavia::app {

/// Makes connections with the back ends linked into this build: Firebird for the ERP
/// databases, MySQL/MariaDB for the local schema. A back end left out of the build gives a
/// DatabaseError saying so when its connection is asked for.
class TBackEndFactory : public run::IConnectionFactory {
public:
  std::unique_ptr<TConnection> NewFirebird() override;
  std::unique_ptr<TConnection> NewMySQL() override;
};

}  // namespace lunavia::app
