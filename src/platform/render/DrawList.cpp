#include "platform/render/DrawList.h"

#include <stdexcept>

namespace precinct::platform {

namespace {

template <class T>
std::vector<const T*> All(const std::vector<DrawCommand>& commands) {
    std::vector<const T*> found;
    for (const auto& c : commands)
        if (const auto* p = std::get_if<T>(&c)) found.push_back(p);
    return found;
}

}  // namespace

std::vector<const TextCommand*> DrawList::Texts() const { return All<TextCommand>(_commands); }
std::vector<const SpriteCommand*> DrawList::Sprites() const { return All<SpriteCommand>(_commands); }
std::vector<const RectCommand*> DrawList::Rects() const { return All<RectCommand>(_commands); }

const TextCommand* DrawList::FindText(std::string_view text) const {
    for (const auto* t : Texts())
        if (t->Text == text) return t;
    return nullptr;
}

const SpriteCommand* DrawList::FindSprite(std::string_view path) const {
    for (const auto* s : Sprites())
        if (s->Path == path) return s;
    return nullptr;
}

std::optional<Rect> DrawList::ClipAt(std::size_t index) const {
    std::vector<Rect> stack;
    for (std::size_t i = 0; i < index && i < _commands.size(); ++i) {
        if (const auto* push = std::get_if<PushClipCommand>(&_commands[i])) stack.push_back(push->Area);
        if (std::holds_alternative<PopClipCommand>(_commands[i]) && !stack.empty()) stack.pop_back();
    }
    if (stack.empty()) return std::nullopt;
    return stack.back();
}

std::size_t DrawList::IndexOf(const void* command) const {
    for (std::size_t i = 0; i < _commands.size(); ++i) {
        const void* held = std::visit([](const auto& c) -> const void* { return &c; }, _commands[i]);
        if (held == command) return i;
    }
    throw std::out_of_range("the command is not in this draw list");
}

}  // namespace precinct::platform
