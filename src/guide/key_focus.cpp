#include "guide/key_focus.hpp"

#include <cmath>

#include "engine/input.hpp"
#include "engine/world.hpp"
#include "guide/gui_space.hpp"
#include "platform/platform.hpp"
#include "render/renderer.hpp"

namespace sc {

namespace {

// Controls whose centres lie within a band this high read as one row.
constexpr double k_row_band = 60;
constexpr double k_ring_gap = 4, k_ring_width = 4, k_edge_width = 2;
constexpr rgb k_ring{255, 230, 60};

class spot_list : public control_sink {
 public:
  spot_list(std::array<key_focus::spot, key_focus::k_room>& out) : out_(out) {}
  void from(const entity& e) {
    owner_ = e.id();
    ordinal_ = 0;
    e.controls(*this);
  }
  void control(const entity::box& b, std::string_view name) override {
    if (n_ < out_.size()) out_[n_++] = {owner_, ordinal_, b, name};
    ++ordinal_;
  }
  std::size_t size() const { return n_; }

 private:
  std::array<key_focus::spot, key_focus::k_room>& out_;
  std::size_t n_ = 0;
  entity_id owner_ = k_no_entity;
  int ordinal_ = 0;
};

double centre_x(const entity::box& b) {
  return (b.left + b.right) / 2;
}
double centre_y(const entity::box& b) {
  return (b.top + b.bottom) / 2;
}

bool reads_before(const key_focus::spot& a, const key_focus::spot& b) {
  const double ra = std::floor(centre_y(a.box) / k_row_band);
  const double rb = std::floor(centre_y(b.box) / k_row_band);
  return ra != rb ? ra < rb : centre_x(a.box) < centre_x(b.box);
}

// A filled bar in the GUI layer.
void bar(renderer& r, double l, double t, double rt, double b, rgb c) {
  r.healthbar(l, t, rt, b, 100, c, c, c, true, false);
}

void frame(renderer& r, double l, double t, double rt, double b, double w, rgb c) {
  bar(r, l, t, rt, t + w, c);
  bar(r, l, b - w, rt, b, c);
  bar(r, l, t, l + w, b, c);
  bar(r, rt - w, t, rt, b, c);
}

}  // namespace

void key_focus::on_create() {
  persistent = true;
  depth = -1e9;  // drawn over every card
  said_.reserve(64);
  said_now_.reserve(64);
}

std::size_t key_focus::gather(std::array<spot, k_room>& out) const {
  class world& w = world();
  const bool modal = w.modal_open();
  spot_list list(out);
  for (const auto& e : w.entities())
    if (e->alive() && (!modal || e->modal())) list.from(*e);
  const std::size_t n = list.size();
  // Insertion sort: stable, and small enough never to matter.
  for (std::size_t i = 1; i < n; ++i)
    for (std::size_t j = i; j > 0 && reads_before(out[j], out[j - 1]); --j)
      std::swap(out[j], out[j - 1]);
  return n;
}

const key_focus::spot* key_focus::focused(const std::array<spot, k_room>& all,
                                          std::size_t n) const {
  if (shown < 0.5) return nullptr;
  for (std::size_t i = 0; i < n; ++i)
    if (all[i].owner == owner_ && all[i].ordinal == ordinal_) return &all[i];
  return nullptr;
}

// Said as it reads: the runs of spaces that line a caption up on its button are one space.
void key_focus::say(std::string_view name) {
  said_now_.clear();
  for (char c : name)
    if (c != ' ' || (!said_now_.empty() && said_now_.back() != ' ')) said_now_.push_back(c);
  while (!said_now_.empty() && said_now_.back() == ' ') said_now_.pop_back();
  if (said_now_ == said_) return;
  said_.swap(said_now_);
  world().os().name_focus(said_);
}

void key_focus::move(int step) {
  std::array<spot, k_room> all;
  const std::size_t n = gather(all);
  if (n == 0) return;
  std::size_t at = 0;
  bool found = false;
  for (std::size_t i = 0; i < n && !found; ++i)
    if (all[i].owner == owner_ && all[i].ordinal == ordinal_) at = i, found = true;
  if (!found) {
    at = step < 0 ? n - 1 : 0;
  } else if (step != 0) {
    at = (at + (step > 0 ? 1 : n - 1)) % n;
  }
  owner_ = all[at].owner;
  ordinal_ = all[at].ordinal;
  box_ = all[at].box;
  say(all[at].name);
}

void key_focus::on_key_pressed(key k) {
  input_state& in = world().input();
  if (k == key::tab) {
    const bool first = shown < 0.5;
    shown = 1;
    // The first Tab shows the ring where it was last, or on the first control.
    move(first ? 0 : (in.held(key::shift) ? -1 : 1));
    return;
  }
  if (k != key::space || shown < 0.5 || pressing > 0.5) return;
  std::array<spot, k_room> all;
  const spot* s = focused(all, gather(all));
  if (s == nullptr) return;
  in.pointer_down(0, centre_x(s->box), centre_y(s->box));
  our_press_ = true;
  pressing = 1;
}

void key_focus::on_key_released(key k) {
  if (k != key::space || pressing < 0.5) return;
  world().input().pointer_up(0);
  pressing = 0;
}

void key_focus::end_step() {
  input_state& in = world().input();
  // The player's own pointer takes over: the ring goes until the next Tab.
  for (int d = 0; d < k_pointer_devices; ++d)
    if (in.device(d).pressed && !(d == 0 && our_press_)) shown = 0;
  our_press_ = false;
  if (shown < 0.5) return say("");
  std::array<spot, k_room> all;
  const std::size_t n = gather(all);
  if (const spot* s = focused(all, n)) {
    box_ = s->box;
    return say(s->name);
  }
  // Its control has gone (a card opened or closed): the ring moves to the first one there is.
  if (n == 0) return say("");
  owner_ = all[0].owner;
  ordinal_ = all[0].ordinal;
  box_ = all[0].box;
  say(all[0].name);
}

void key_focus::gui(renderer& r) {
  if (shown < 0.5 || said_.empty()) return;
  const gui_space g = gui_space_of(r, world());
  const render_state saved = r.state();
  r.set_alpha(1);
  r.set_lighting(false);
  const double l = g.x(box_.left - k_ring_gap), t = g.y(box_.top - k_ring_gap);
  const double rt = g.x(box_.right + k_ring_gap), b = g.y(box_.bottom + k_ring_gap);
  // Yellow between two dark edges reads on the dark sky and on the bright cards alike.
  const double e = k_edge_width, w = k_ring_width;
  frame(r, l - e, t - e, rt + e, b + e, w + 2 * e, colours::black);
  frame(r, l, t, rt, b, w, k_ring);
  r.mutable_state() = saved;
}

void key_focus::describe(field_sink& out) const {
  entity::describe(out);
  out.real("shown", shown);
  out.real("pressing", pressing);
}

}  // namespace sc
