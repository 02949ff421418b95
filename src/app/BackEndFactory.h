#pragma once

#include "run/ConnectionFactory.h"

namespace lunavia::app {

/// Makes connections with the program's back ends: Firebird for the ERP databases,
/// MySQL/MariaDB for the local schema.
class TBackEndFactory : public run::IConnectionFactory {
public:
  std::unique_ptr<TConnection> NewFirebird() override;
  std::unique_ptr<TConnection> NewMySQL() override;
};

}  // namespace lunavia::app
