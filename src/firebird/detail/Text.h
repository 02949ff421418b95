#pragma once

#include <cstddef>
#include <string>

namespace lunavia::firebird {

/// Replaces `out` with the UTF-8 text of `size` Windows-1252 bytes. Reuses `out`'s storage
/// (the cursor calls it for every text value of every row).
void AssignWin1252(std::string& out, const char* data, std::size_t size);

/// Appends the UTF-8 text of `size` Windows-1252 bytes to `out`.
void AppendWin1252(std::string& out, const char* data, std::size_t size);

/// Appends text bytes of a message column of character set `charSet`: UTF8 and UNICODE_FSS
/// are UTF-8 already; NONE, WIN1252 and every other single-byte set are read as Windows-1252.
void AppendText(std::string& out, const char* data, std::size_t size, unsigned charSet);
void AssignText(std::string& out, const char* data, std::size_t size, unsigned charSet);

/// The bytes of a UTF-8 text for the attachment: the text itself on a UTF8 attachment,
/// otherwise its Windows-1252 bytes. A character that Windows-1252 lacks is never replaced:
/// it raises a DatabaseError (SQLSTATE 22018, as the server's transliteration error) naming
/// the character.
std::string AttachmentText(const std::string& text, bool utf8);

}  // namespace lunavia::firebird
