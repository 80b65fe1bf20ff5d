// Lists that announce their changes, for list views: add, insert, remove, move, replace and reset.
#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "platform/binding/Value.h"
#include "platform/scene/Signal.h"

namespace precinct::platform {

enum class ListChangeKind {
    Add,      // Index: the new last item
    Insert,   // Index: where the item now is
    Remove,   // Index: where it was
    Move,     // OldIndex to Index
    Replace,  // Index: the item that was replaced
    Reset,    // everything may have changed
};

struct ListChange {
    ListChangeKind Kind = ListChangeKind::Reset;
    std::size_t Index = 0;
    std::size_t OldIndex = 0;
    bool operator==(const ListChange&) const = default;
};

// The untyped view of a list that bindings use.
class IObservableList {
public:
    virtual ~IObservableList() = default;
    virtual std::size_t Count() const = 0;
    virtual Value ItemAt(std::size_t index) const = 0;
    // Raised after each change; listeners' failures reach the caller (bindings catch their own).
    virtual Signal<const ListChange&>& Changed() = 0;
    // A handle for binding values (observers may read and listen through it).
    virtual ListHandle Handle() const = 0;
};

template <class T>
class ObservableList final : public IObservableList {
public:
    ObservableList() = default;
    explicit ObservableList(std::vector<T> items) : _items(std::move(items)) {}
    ObservableList(const ObservableList&) = delete;
    ObservableList& operator=(const ObservableList&) = delete;

    std::size_t Count() const override { return _items.size(); }
    bool Empty() const { return _items.empty(); }
    // Checked: throws std::out_of_range naming the index and the count.
    const T& At(std::size_t index) const {
        Check(index, _items.size());
        return _items[index];
    }
    const T& operator[](std::size_t index) const { return At(index); }
    auto begin() const { return _items.begin(); }
    auto end() const { return _items.end(); }
    const std::vector<T>& Items() const { return _items; }

    void Add(T item) {
        _items.push_back(std::move(item));
        Notify({ListChangeKind::Add, _items.size() - 1, 0});
    }
    void Insert(std::size_t index, T item) {
        Check(index, _items.size() + 1);
        _items.insert(_items.begin() + static_cast<std::ptrdiff_t>(index), std::move(item));
        Notify({ListChangeKind::Insert, index, 0});
    }
    void RemoveAt(std::size_t index) {
        Check(index, _items.size());
        _items.erase(_items.begin() + static_cast<std::ptrdiff_t>(index));
        Notify({ListChangeKind::Remove, index, 0});
    }
    // Removes the first equal item; false when there is none.
    bool Remove(const T& item) {
        for (std::size_t i = 0; i < _items.size(); ++i)
            if (_items[i] == item) {
                RemoveAt(i);
                return true;
            }
        return false;
    }
    void Move(std::size_t from, std::size_t to) {
        Check(from, _items.size());
        Check(to, _items.size());
        if (from == to) return;
        T item = std::move(_items[from]);
        _items.erase(_items.begin() + static_cast<std::ptrdiff_t>(from));
        _items.insert(_items.begin() + static_cast<std::ptrdiff_t>(to), std::move(item));
        Notify({ListChangeKind::Move, to, from});
    }
    void Set(std::size_t index, T item) {
        Check(index, _items.size());
        _items[index] = std::move(item);
        Notify({ListChangeKind::Replace, index, 0});
    }
    void Clear() { Reset({}); }
    void Reset(std::vector<T> items) {
        _items = std::move(items);
        Notify({ListChangeKind::Reset, 0, 0});
    }

    Value ItemAt(std::size_t index) const override { return ToValue(At(index)); }
    Signal<const ListChange&>& Changed() override { return _changed; }
    ListHandle Handle() const override { return ListHandle(const_cast<ObservableList&>(*this), _life.Weak()); }

private:
    static void Check(std::size_t index, std::size_t limit) {
        if (index >= limit)
            throw std::out_of_range("list index " + std::to_string(index) + " is out of range (limit " +
                                    std::to_string(limit) + ")");
    }
    void Notify(const ListChange& change) { _changed.Raise(change); }

    std::vector<T> _items;
    Signal<const ListChange&> _changed;
    LifeToken _life;
};

// A list as a read-only property value: its handle (so a data member can be a property).
template <class T>
struct ValueTraits<ObservableList<T>> {
    static constexpr ValueKind Kind = ValueKind::List;
    static Value To(const ObservableList<T>& list) { return list.Handle(); }
};

}  // namespace precinct::platform
