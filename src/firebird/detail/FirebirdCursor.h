#pragma once

#include "InputMessage.h"
#include "RowDecoder.h"
#include "Session.h"
#include "database/Connection.h"

#include <memory>
#include <optional>

namespace lunavia::firebird {

/// A forward-only cursor with its own transaction, committed when the last row has been read
/// or when the cursor goes (rolled back only after a failure). Inside an explicit transaction
/// it runs in that one instead and commits nothing; it can read no further once that
/// transaction has ended.
///
/// A statement that returns no cursor (INSERT ... RETURNING, EXECUTE PROCEDURE, DDL) runs and
/// is committed at once; its output, when it has one, is the single row of the cursor.
class FirebirdCursor final : public ICursor {
public:
  FirebirdCursor(std::shared_ptr<Session> session, const std::string& sql,
                 const std::vector<Value>& params);
  ~FirebirdCursor() override;

  const std::vector<Column>& Columns() const override { return decoder_->Columns(); }
  bool Fetch(Row& row) override;

private:
  void Finish();
  /// The transaction the statement runs in.
  Firebird::ITransaction* CurrentTransaction() const;

  std::shared_ptr<Session> session_;
  StatusHandle status_;
  Transaction transaction_;
  std::shared_ptr<ExplicitTransaction> explicit_;
  Statement statement_;
  Metadata outputMetadata_;
  ResultSet resultSet_;
  std::optional<RowDecoder> decoder_;
  std::vector<unsigned char> buffer_;
  bool singleRowPending_ = false;
  bool done_ = false;
};

}  // namespace lunavia::firebird
