/*
 * Parses PO text into a table from key to translated forms, and answers singular and plural
 * lookups from it, falling back to the English the caller passed. Lookups give out views into that
 * table or into the caller's English, so a view must not be kept across a change of the current
 * catalogue. The fill functions then put values into a looked-up form; both run the same
 * placeholder scanner and differ only in where its pieces go.
 */
#include "text/catalogue.hpp"

#include "text/po_file.hpp"

namespace sc {

bool catalogue::load(std::string_view po_text, std::string& error) {
  std::vector<po_entry> read;
  if (!read_po(po_text, read, error)) return false;
  plural_rule rule;
  if (const std::string forms = po_header_field(read, "Plural-Forms"); !forms.empty()) {
    if (!rule.parse(forms, error)) return false;
  }
  decltype(entries_) entries;
  for (po_entry& e : read) {
    if (e.id.empty() || e.fuzzy) continue;
    bool any = false;
    for (const std::string& s : e.strs) any = any || !s.empty();
    if (!any) continue;
    // Without msgctxt the English text is the key, as gettext does.
    std::string key = e.context.empty() ? e.id : e.context;
    // When two entries share a key, the later one in the file wins.
    entries[std::move(key)] = std::move(e.strs);
  }
  // Nothing can fail from here on, so the table and its plural rule change together.
  entries_ = std::move(entries);
  rule_ = std::move(rule);
  return true;
}

std::string_view catalogue::text(std::string_view id, std::string_view english) const {
  const auto it = entries_.find(id);
  if (it == entries_.end() || it->second.empty() || it->second[0].empty()) return english;
  return it->second[0];
}

std::string_view catalogue::plural(std::string_view id, std::string_view one,
                                   std::string_view other, std::int64_t n) const {
  const auto it = entries_.find(id);
  if (it == entries_.end()) return n == 1 ? one : other;
  const auto form = static_cast<std::size_t>(rule_.form(n));
  // The rule bounds the form by the header's nplurals, but this entry may hold fewer strings, so
  // its own size is checked too.
  if (form >= it->second.size() || it->second[form].empty()) return n == 1 ? one : other;
  return it->second[form];
}

namespace {
catalogue& current() {
  static catalogue c;
  return c;
}
}  // namespace

const catalogue& current_catalogue() {
  return current();
}
void set_current_catalogue(catalogue c) {
  current() = std::move(c);
}

}  // namespace sc

namespace sc {

namespace {

// Hands put() the form's pieces with its placeholders filled.
template <class Put>
void fill_with(std::string_view form, std::initializer_list<std::string_view> values, Put put) {
  // `run` marks where text not yet handed over begins; `next` is the value for the following
  // unnumbered placeholder. In "%2$s of %1$s" the numbers give which = 1, then 0, and `next` stays
  // 0.
  std::size_t next = 0, run = 0;
  for (std::size_t i = 0; i < form.size(); ++i) {
    if (form[i] != '%' || i + 1 >= form.size()) continue;
    put(form.substr(run, i - run));
    run = i;
    if (form[i + 1] == '%') {
      put("%");
      run = ++i + 1;
      continue;
    }
    std::size_t which = next, j = i + 1;
    if (j + 2 < form.size() && form[j] >= '1' && form[j] <= '9' && form[j + 1] == '$') {
      which = static_cast<std::size_t>(form[j] - '1');
      j += 2;
    } else {
      ++next;
    }
    if (form[j] != 's') continue;  // not a placeholder: the '%' stays in the run
    // A placeholder with no matching value yields nothing, yet is still removed from the text.
    if (which < values.size()) put(*(values.begin() + which));
    i = j;
    run = j + 1;
  }
  put(form.substr(run));
}

}  // namespace

std::string fill(std::string_view form, std::initializer_list<std::string_view> values) {
  std::string out;
  fill_with(form, values, [&](std::string_view piece) { out += piece; });
  return out;
}

const char* fill_into(char* out, std::size_t size, std::string_view form,
                      std::initializer_list<std::string_view> values) {
  if (size == 0) return out;
  std::size_t n = 0;
  fill_with(form, values, [&](std::string_view piece) {
    // One byte stays reserved for the terminator, so n never passes size - 1 and the subtraction
    // cannot wrap.
    const std::size_t room = size - 1 - n, take = piece.size() < room ? piece.size() : room;
    for (std::size_t k = 0; k < take; ++k) out[n++] = piece[k];
  });
  // A character cut in two is left out whole.
  if (n == size - 1 && n > 0) {
    // With size 4, "ab€" leaves 'a', 'b' and one byte of the three-byte sign: lead = 2, 2 + 3 > 3,
    // so n drops to 2. A text that fits exactly passes this test and stays whole.
    std::size_t lead = n - 1;
    while (lead > 0 && (static_cast<unsigned char>(out[lead]) & 0xC0) == 0x80) --lead;
    const unsigned char c = static_cast<unsigned char>(out[lead]);
    const std::size_t len = c < 0x80 ? 1 : c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : 2;
    if (lead + len > n) n = lead;
  }
  out[n] = '\0';
  return out;
}

}  // namespace sc
