#include "app/automation/trace_writer.hpp"

#include <cerrno>
#include <cmath>
#include <cstring>
#include <nlohmann/json.hpp>

#include "engine/world.hpp"
#include "game/game_state.hpp"
#include "platform/file_io.hpp"

namespace sc {

namespace {

using json = nlohmann::ordered_json;

// JSON has no NaN or infinity; keep them visible as strings instead of null.
json number(double v) {
  if (std::isfinite(v)) return v;
  return std::isnan(v) ? "nan" : (v > 0 ? "inf" : "-inf");
}

class json_sink : public field_sink {
 public:
  explicit json_sink(json& j) : j_(j) {}
  void real(const char* name, double value) override { j_[name] = number(value); }
  void text(const char* name, std::string_view value) override { j_[name] = std::string(value); }
  void pair(const char* name, double a, double b) override {
    j_[name] = json::array({number(a), number(b)});
  }

 private:
  json& j_;
};

}  // namespace

std::string trace_line(const world& w, const game_state& gs, long frame) {
  json line;
  line["frame"] = frame;
  line["screen"] = w.screen().name;
  json globals = json::object();
  json_sink gsink(globals);
  gs.describe(gsink);
  line["globals"] = std::move(globals);
  json ents = json::array();
  for (const auto& e : w.entities()) {
    if (!e->alive()) continue;
    json je;
    je["id"] = e->id();
    je["kind"] = e->kind_name();
    je["x"] = number(e->x);
    je["y"] = number(e->y);
    je["depth"] = number(e->depth);
    entity::box b{};
    if (e->bbox(b))
      je["bbox"] = json::array({number(b.left), number(b.top), number(b.right), number(b.bottom)});
    json fields = json::object();
    json_sink fsink(fields);
    e->describe(fsink);
    je["fields"] = std::move(fields);
    ents.push_back(std::move(je));
  }
  line["entities"] = std::move(ents);
  return line.dump();
}

trace_writer::~trace_writer() {
  if (file_ != nullptr && !console_) std::fclose(file_);
}

void trace_writer::open_console() {
  file_ = stdout;
  path_ = "standard output";
  console_ = true;
}

bool trace_writer::open(const std::string& path, std::string& error) {
  file_ = open_file(path, "wb");
  if (file_ == nullptr) {
    error = "cannot write the trace file '" + path + "': " + std::strerror(errno);
    return false;
  }
  path_ = path;
  return true;
}

void trace_writer::fail() {
  if (ok_) error_ = errno;
  ok_ = false;
}

void trace_writer::write(const world& w, const game_state& gs, long frame) {
  // After the first failure the rest is not written: the run ends with an error anyway.
  if (file_ == nullptr || !ok_) return;
  const std::string line = trace_line(w, gs, frame);
  if (std::fwrite(line.data(), 1, line.size(), file_) != line.size() ||
      std::fputc('\n', file_) == EOF || (console_ && std::fflush(file_) != 0))
    fail();
}

bool trace_writer::finish(std::string& why) {
  if (file_ == nullptr) return ok_;
  // A full disk often shows only when the buffer is flushed or the file closed.
  if (std::fflush(file_) != 0) fail();
  if (!console_ && std::fclose(file_) != 0) fail();
  file_ = nullptr;
  if (!ok_)
    why = "writing the trace file '" + path_ +
          "' failed: " + (error_ != 0 ? std::strerror(error_) : "unknown error");
  return ok_;
}

}  // namespace sc
