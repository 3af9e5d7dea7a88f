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
    entries[std::move(key)] = std::move(e.strs);
  }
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

std::string fill(std::string_view form, std::initializer_list<std::string_view> values) {
  std::string out;
  std::size_t next = 0;
  for (std::size_t i = 0; i < form.size(); ++i) {
    if (form[i] != '%' || i + 1 >= form.size()) {
      out += form[i];
      continue;
    }
    if (form[i + 1] == '%') {
      out += '%';
      ++i;
      continue;
    }
    std::size_t which = next, j = i + 1;
    if (j + 2 < form.size() && form[j] >= '1' && form[j] <= '9' && form[j + 1] == '$') {
      which = static_cast<std::size_t>(form[j] - '1');
      j += 2;
    } else {
      ++next;
    }
    if (form[j] != 's') {
      out += form[i];
      continue;
    }
    if (which < values.size()) out += *(values.begin() + which);
    i = j;
  }
  return out;
}

}  // namespace sc
