// Reading a gettext PO file: the entries as translators' tools write them (comments, msgctxt,
// msgid, msgid_plural, msgstr and msgstr[N], strings split over lines, C escapes).
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace sc {

struct po_entry {
  std::string context;  // msgctxt: our stable id
  std::string id;       // msgid: the English text
  std::string id_plural;
  std::vector<std::string> strs;  // msgstr, or msgstr[0..]
  bool fuzzy = false;
  int line = 0;  // where the entry starts, for messages
};

// False (with the line and reason in `error`) on a malformed file; entries read so far stay.
bool read_po(std::string_view text, std::vector<po_entry>& out, std::string& error);

// The header's field (e.g. "Plural-Forms") from the entry with an empty msgid, or empty.
std::string po_header_field(const std::vector<po_entry>& entries, std::string_view field);

}  // namespace sc
