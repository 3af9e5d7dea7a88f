/*
 * Splits PO text into entries, one line at a time, and looks up fields in the header entry. The
 * reader keeps one entry under construction and a pointer to the string being filled, so that a
 * bare quoted line continues whatever keyword came before it. An entry is handed over when a blank
 * line, a comment or a new keyword shows that it is complete, or at the end of the text. The first
 * malformed line stops the reading.
 */
#include "text/po_file.hpp"

#include <cstdlib>

namespace sc {

namespace {

// One quoted C string starting at s[i] == '"'; false when unterminated.
bool read_quoted(std::string_view s, std::size_t& i, std::string& out) {
  ++i;
  while (i < s.size() && s[i] != '"') {
    char c = s[i++];
    if (c == '\\' && i < s.size()) {
      // The character after a backslash is consumed here, so an escaped quote never reaches the
      // loop's test for the closing one.
      c = s[i++];
      switch (c) {
        case 'n':
          c = '\n';
          break;
        case 't':
          c = '\t';
          break;
        case 'r':
          c = '\r';
          break;
        default:
          break;  // \" \\ and anything else stand for themselves
      }
    }
    out += c;
  }
  if (i >= s.size()) return false;
  ++i;
  return true;
}

std::string_view trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  // Dropping '\r' lets files with CRLF line ends read the same as those with LF.
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
    s.remove_suffix(1);
  return s;
}

}  // namespace

bool read_po(std::string_view text, std::vector<po_entry>& out, std::string& error) {
  po_entry cur;
  bool open = false;              // cur has a keyword
  std::string* target = nullptr;  // where continuation strings go
  bool fuzzy_next = false;
  int line_no = 0;
  auto fail = [&](std::string_view why) {
    error = "line " + std::to_string(line_no) + ": " + std::string(why);
    return false;
  };
  // Resetting cur also clears the fuzzy mark and line number, and target must go because it points
  // into the entry just moved away.
  auto flush = [&] {
    if (open) out.push_back(std::move(cur));
    cur = po_entry{};
    open = false;
    target = nullptr;
  };
  std::size_t pos = 0;
  while (pos <= text.size()) {
    std::size_t end = text.find('\n', pos);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view line = trim(text.substr(pos, end - pos));
    pos = end + 1;
    ++line_no;
    if (line.empty()) {
      // A blank line ends an entry only once it has a msgstr, so a gap between msgid and msgstr
      // does no harm.
      if (open && !cur.strs.empty()) flush();
      if (end == text.size()) break;
      continue;
    }
    if (line[0] == '#') {
      // Obsolete entries, which gettext marks with "#~", are skipped here as comments.
      if (open && !cur.strs.empty()) flush();
      if (line.substr(0, 2) == "#," && line.find("fuzzy") != std::string_view::npos)
        fuzzy_next = true;
      if (end == text.size()) break;
      continue;
    }
    std::size_t i = 0;
    if (line[0] != '"') {
      const std::size_t sp = line.find_first_of(" \t");
      const std::string_view key = line.substr(0, sp);
      if (sp == std::string_view::npos) return fail("a keyword without its string");
      i = sp;
      while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
      // A new msgctxt, or a msgid not after a msgctxt, starts the next entry.
      const bool starts = key == "msgctxt" ||
                          (key == "msgid" && !(open && cur.id.empty() && target == &cur.context));
      if (starts && open) {
        if (cur.strs.empty()) return fail("an entry without msgstr");
        flush();
      }
      if (starts) {
        cur.line = line_no;
        // The flag comment stands before its entry, so the mark waits until the next entry starts
        // and is then used up.
        cur.fuzzy = fuzzy_next;
        fuzzy_next = false;
      }
      open = true;
      if (key == "msgctxt") {
        target = &cur.context;
      } else if (key == "msgid") {
        target = &cur.id;
      } else if (key == "msgid_plural") {
        target = &cur.id_plural;
      } else if (key == "msgstr") {
        cur.strs.emplace_back();
        // Adding a string can move the earlier ones in memory, so target is taken again after each
        // addition.
        target = &cur.strs.back();
      } else if (key.substr(0, 7) == "msgstr[" && key.back() == ']') {
        const int n = std::atoi(std::string(key.substr(7)).c_str());
        // The number must equal the count of strings so far, which makes a string's position in
        // strs its plural form number.
        if (n != static_cast<int>(cur.strs.size())) return fail("msgstr[N] out of order");
        cur.strs.emplace_back();
        target = &cur.strs.back();
      } else {
        return fail("unknown keyword " + std::string(key));
      }
    } else if (target == nullptr) {
      return fail("a string outside an entry");
    }
    if (i >= line.size() || line[i] != '"') return fail("a string must be in double quotes");
    // Text is appended, not assigned: msgid "" followed by "Hello " and "world" on their own lines
    // gives "Hello world".
    if (!read_quoted(line, i, *target)) return fail("unterminated string");
    if (!trim(line.substr(i)).empty()) return fail("text after the string");
    if (end == text.size()) break;
  }
  // The last entry may have no blank line after it.
  if (open) {
    if (cur.strs.empty()) return fail("an entry without msgstr");
    flush();
  }
  return true;
}

std::string po_header_field(const std::vector<po_entry>& entries, std::string_view field) {
  for (const po_entry& e : entries) {
    // The header has neither msgid nor context; its fields are the lines of its first msgstr.
    if (!e.id.empty() || !e.context.empty() || e.strs.empty()) continue;
    const std::string& h = e.strs[0];
    std::size_t at = 0;
    while (at < h.size()) {
      std::size_t nl = h.find('\n', at);
      if (nl == std::string::npos) nl = h.size();
      const std::string_view line(h.data() + at, nl - at);
      // The colon must follow directly, so asking for "Plural" does not match "Plural-Forms: ...".
      if (line.substr(0, field.size()) == field && line.size() > field.size() &&
          line[field.size()] == ':')
        return std::string(trim(line.substr(field.size() + 1)));
      at = nl + 1;
    }
  }
  return {};
}

}  // namespace sc
