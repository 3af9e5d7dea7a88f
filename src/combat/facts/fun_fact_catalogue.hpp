// The fun-fact catalogue: entry texts by key ("Sun", ..., "UFO"), read from the content file.
//
// Entry text: CR LF "|", then each fact followed by CR LF "|"; a fact never holds "|".
// File format (UTF-8, lines end in LF or CR LF):
//   # ...     a comment line (outside a fact block)
//   @Key      starts the entry for Key: the rest of the line, compared exactly
//   text      one fact of a single line
//   {         opens a fact of several lines: every line up to a line "}" is kept as it is,
//   ...       empty lines included, and the lines are joined with CR LF
//   }
// Blank lines outside blocks are ignored; every entry needs at least one fact.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sc {

class catalogue;

class fun_fact_catalogue {
 public:
  // Reads the catalogue file; false (and the catalogue left empty) when it cannot be read.
  bool load(const std::string& path, std::string& error);
  // The same for text already in memory; error names the line at fault.
  bool parse(std::string_view text, std::string& error);
  // Fact number (counter mod n) + 1 of the entry for key, with its trailing CR LF.
  std::optional<std::string> get(std::string_view key, long counter) const;
  const std::string* entry(std::string_view key) const;
  // Every key, in order (the sound generator records each entry's texts).
  std::vector<std::string> keys() const;
  std::size_t size() const { return entries_.size(); }
  // Each fact replaced by its translation in c (id "fact.KEY.N", N counted from 1), where c has
  // one: the entries keep their keys, number and order of facts.
  void translate(const catalogue& c);
  void set_entry(const std::string& key, std::string entry_text) {
    entries_[key] = std::move(entry_text);
  }

 private:
  std::map<std::string, std::string, std::less<>> entries_;
};

}  // namespace sc
