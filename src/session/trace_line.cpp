#include "session/trace_line.hpp"

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/world.hpp"
#include "game/game_state.hpp"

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

}  // namespace sc
