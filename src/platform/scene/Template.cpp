/*
 * Turns template JSON into a checked TemplateNode tree and builds scene nodes from such a tree.
 * Parsing takes two passes: Reader looks up component types and properties in the registry and
 * checks each value by itself, then Checker walks the finished tree for names and paths that
 * depend on other nodes. Instantiation creates the nodes and components first, sets their
 * properties next, runs the caller's prepare step and only then wakes the components. The tree
 * holds plain pointers to the registered type and property descriptions, so those must outlive the
 * template.
 */
#include "platform/scene/Template.h"

#include "platform/scene/ComponentHooks.h"
#include "platform/scene/SceneWorld.h"

namespace precinct::platform {

namespace {

// Common prefix of the errors of both passes and of Build, for example "Template 'ui/Shop', node
// 'Window/Title': ".
std::string Where(const std::string& templateName, const std::string& nodePath) {
    return "Template '" + templateName + "', node '" + nodePath + "': ";
}

class Reader {
public:
    Reader(const std::string& name, const ComponentRegistry& registry) : _name(name), _registry(registry) {}

    // Recurses through ReadComponent and itself, handing down the path for errors: the child
    // "Title" of "Window" reads as "Window/Title". An absent key leaves the field's default, and
    // an absent position, rotation or scale stays an empty optional, which tells BuildNodes to
    // leave that part of the transform alone.
    TemplateNode ReadNode(const Json& j, const std::string& parentPath) {
        TemplateNode node;
        std::string path = parentPath;
        // The node's own name is not known yet, so the error can only say "(root)" or, below a
        // parent, "Window/?".
        if (!j.is_object()) Fail(path.empty() ? "(root)" : parentPath + "/?", "a node must be an object");
        if (!j.contains("name") || !j["name"].is_string() || j["name"].get<std::string>().empty())
            Fail(path.empty() ? "(root)" : parentPath + "/?", "a node needs a non-empty \"name\"");
        node.Name = j["name"].get<std::string>();
        path = parentPath.empty() ? node.Name : parentPath + "/" + node.Name;
        // Resolve splits references at '/', so a name containing one could never be matched.
        if (node.Name.find('/') != std::string::npos) Fail(path, "a node name cannot contain '/'");
        for (const auto& [key, value] : j.items()) {
            // The codecs and array checks throw invalid_argument without saying where; the catch
            // below adds the node path and the key.
            try {
                if (key == "name") continue;
                if (key == "active") {
                    node.Active = JsonCodec<bool>::Read(value);
                } else if (key == "position") {
                    node.Position = JsonCodec<Vec3>::Read(value);
                } else if (key == "rotation") {
                    node.Rotation = JsonCodec<float>::Read(value);
                } else if (key == "scale") {
                    node.Scale = JsonCodec<Vec3>::Read(value);
                } else if (key == "components") {
                    // Iterating a JSON object would visit its member values as if they were
                    // elements, so anything but an array is refused first.
                    if (!value.is_array()) throw std::invalid_argument("expected an array");
                    for (const auto& c : value) node.Components.push_back(ReadComponent(c, path));
                } else if (key == "children") {
                    if (!value.is_array()) throw std::invalid_argument("expected an array");
                    for (const auto& c : value) node.Children.push_back(ReadNode(c, path));
                } else {
                    Fail(path, "unknown key '" + key + "'");
                }
            } catch (const std::invalid_argument& e) {
                Fail(path, "'" + key + "': " + e.what());
            }
        }
        return node;
    }

    [[noreturn]] void Fail(const std::string& path, const std::string& detail) const {
        throw TemplateError(Where(_name, path) + detail);
    }

private:
    // Properties are stored in the order the JSON object yields them, and Build later sets them in
    // that same order.
    TemplateComponent ReadComponent(const Json& j, const std::string& path) {
        if (!j.is_object() || !j.contains("type") || !j["type"].is_string())
            Fail(path, "a component must be an object with a \"type\"");
        auto typeName = j["type"].get<std::string>();
        TemplateComponent component;
        // The type is resolved before the loop because every other key is looked up among its
        // properties.
        component.Type = _registry.Find(typeName);
        if (!component.Type) Fail(path, "unknown component type '" + typeName + "'");
        for (const auto& [key, value] : j.items()) {
            if (key == "type") continue;
            const PropertyInfo* info = component.Type->FindProperty(key);
            if (!info) Fail(path, "component '" + typeName + "': unknown property '" + key + "'");
            try {
                // Check needs no component instance, so a bad value fails at parse time. The JSON
                // itself is stored and handed to Set for each instance.
                info->Check(value);
            } catch (const std::invalid_argument& e) {
                Fail(path, "component '" + typeName + "', property '" + key + "': " + e.what());
            }
            component.Properties.push_back({info, value});
        }
        return component;
    }

    const std::string& _name;
    const ComponentRegistry& _registry;
};

// The second pass, over the whole tree: references and names that depend on other nodes.
class Checker {
public:
    Checker(const std::string& name, const ComponentRegistry& registry) : _name(name), _registry(registry) {}

    // _chain and _contexts gain and lose one entry together at each level. The node's contexts are
    // pushed before its properties are checked, so a component can use a context declared by any
    // component of the same node, even a later one.
    void Check(const TemplateNode& node) {
        _chain.push_back(&node);
        _contexts.push_back(DeclaredContexts(node));
        for (const auto& component : node.Components)
            for (const auto& property : component.Properties) CheckProperty(component, property);
        for (const auto& child : node.Children) Check(child);
        _contexts.pop_back();
        _chain.pop_back();
    }

private:
    std::string Path() const {
        std::string path;
        for (const auto* n : _chain) path += (path.empty() ? "" : "/") + n->Name;
        return path;
    }

    [[noreturn]] void Fail(const TemplateComponent& c, const TemplateProperty& p, const std::string& detail) const {
        throw TemplateError(Where(_name, Path()) + "component '" + c.Type->Name + "', property '" + p.Info->Name +
                            "': " + detail);
    }

    // A node offers a context in two ways: a component whose type is itself a data context, or one
    // with a property that names a view-model type. An unregistered type is left out in the first
    // case and is an error in the second. The node must already be on _chain, since the error uses
    // Path().
    std::vector<const DataContextType*> DeclaredContexts(const TemplateNode& node) const {
        std::vector<const DataContextType*> found;
        for (const auto& component : node.Components) {
            const ComponentType& type = *component.Type;
            if (type.IsDataContext) {
                if (const auto* dc = _registry.FindDataContextType(type.Name)) found.push_back(dc);
                continue;
            }
            if (type.DataContextTypeProperty.empty()) continue;
            for (const auto& p : component.Properties) {
                if (p.Info->Name != type.DataContextTypeProperty) continue;
                auto name = p.Value.get<std::string>();
                const auto* dc = _registry.FindDataContextType(name);
                if (!dc)
                    throw TemplateError(Where(_name, Path()) + "component '" + type.Name + "', property '" +
                                        p.Info->Name + "': unknown view-model type '" + name + "'");
                found.push_back(dc);
            }
        }
        return found;
    }

    // The nearest declared data context (from this node up, or from the parent up) that passes the test.
    template <class Test>
    const DataContextType* Nearest(bool fromParent, Test&& test) const {
        // With three levels, start is 3 and the loop visits 2, 1, 0; from the parent it visits 1,
        // 0. Testing before decrementing keeps the unsigned index from wrapping, and a search from
        // the root's parent visits nothing.
        std::size_t start = _contexts.size() - (fromParent ? 1 : 0);
        for (std::size_t level = start; level-- > 0;)
            for (const auto* dc : _contexts[level])
                if (test(*dc)) return dc;
        return nullptr;
    }

    // The search passes over contexts that lack the name, so a farther one can satisfy it. An
    // empty name is accepted without a search.
    void CheckViewModelProperty(const TemplateComponent& c, const TemplateProperty& p, const std::string& name) const {
        if (name.empty()) return;
        if (!Nearest(p.Info->SearchFromParent, [&](const DataContextType& dc) { return dc.HasProperty(name); }))
            Fail(c, p, "unknown view-model property '" + name + "' (no data context above offers it)");
    }

    void CheckProperty(const TemplateComponent& c, const TemplateProperty& p) const {
        switch (p.Info->Kind) {
            case PropertyKind::Value:
                return;
            case PropertyKind::NodeReference: {
                // One path, or a list of them.
                const Json paths = p.Value.is_array() ? p.Value : Json::array({p.Value});
                for (const auto& entry : paths) {
                    auto path = entry.get<std::string>();
                    // An empty path resolves to the node that holds the component, so it passes.
                    if (!Resolve(path)) Fail(c, p, "no node '" + path + "'");
                }
                return;
            }
            case PropertyKind::ViewModelProperty:
                CheckViewModelProperty(c, p, p.Value.get<std::string>());
                return;
            case PropertyKind::ViewModelPropertyList:
                for (const auto& name : p.Value) CheckViewModelProperty(c, p, name.get<std::string>());
                return;
            case PropertyKind::Event:
                for (const auto& call : ParsePersistentCalls(p.Value)) {
                    const MethodSignature* method = nullptr;
                    // Called for its side effect: the test stores the method it finds, and the
                    // search stops at the first context that has one. It starts at the node
                    // itself, whatever the property's SearchFromParent says.
                    Nearest(false, [&](const DataContextType& dc) { return (method = dc.FindMethod(call.Method)); });
                    if (!method) Fail(c, p, "unknown method '" + call.Method + "' (no data context above offers it)");
                    std::size_t given = call.Args ? call.Args->size() : p.Info->EventArity;
                    // Without explicit arguments the event's own are passed, and a method taking
                    // none may ignore them: for an event of arity 1, methods of arity 1 or 0 pass
                    // and arity 2 fails. Explicit arguments must match exactly, so one given
                    // argument fails for a method of arity 0.
                    if (method->Arity != given && !(method->Arity == 0 && !call.Args))
                        Fail(c, p,
                             "the method '" + call.Method + "' takes " + std::to_string(method->Arity) +
                                 " argument(s), the listener passes " + std::to_string(given));
                }
                return;
        }
    }

    // Walks from the node being checked, on a copy of the chain so that ".." can step back up.
    // From Window/List/Item, "../Title" drops Item and then looks for Title among the children of
    // List.
    const TemplateNode* Resolve(std::string_view path) const {
        std::vector<const TemplateNode*> at = _chain;
        if (!path.empty() && path.front() == '/') {
            // A leading '/' starts at the template's root, whose own name is not part of the path:
            // "/List" is the root's child List.
            at.resize(1);
            path.remove_prefix(1);
        }
        while (!path.empty()) {
            auto slash = path.find('/');
            auto part = path.substr(0, slash);
            path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
            // Empty parts are skipped, so "A//B" and "A/B/" both mean "A/B".
            if (part.empty() || part == ".") continue;
            if (part == "..") {
                // A reference cannot climb out of the template, because the parent it will get is
                // unknown here.
                if (at.size() <= 1) return nullptr;
                at.pop_back();
                continue;
            }
            const TemplateNode* next = nullptr;
            for (const auto& child : at.back()->Children)
                if (child.Name == part) {
                    // Siblings may share a name; the first in template order is taken.
                    next = &child;
                    break;
                }
            if (!next) return nullptr;
            at.push_back(next);
        }
        return at.back();
    }

    const std::string& _name;
    const ComponentRegistry& _registry;
    // The nodes from the root down to the one being checked. They point into the tree, which must
    // not change during the check.
    std::vector<const TemplateNode*> _chain;
    // The contexts declared at each level of _chain, under the same index.
    std::vector<std::vector<const DataContextType*>> _contexts;
};

}  // namespace

Template Template::Parse(std::string name, std::string_view jsonText, const ComponentRegistry& registry) {
    Json json;
    try {
        json = Json::parse(jsonText);
    } catch (const Json::parse_error& e) {
        // A syntax error has no node to point to, so the message carries just the template name
        // and the parser's text.
        throw TemplateError("Template '" + name + "': not valid JSON: " + e.what());
    }
    return FromJson(std::move(name), json, registry);
}

Template Template::FromJson(std::string name, const Json& json, const ComponentRegistry& registry) {
    Template t;
    t._name = std::move(name);
    // The name is stored first because Reader and Checker keep references to it. Checker needs the
    // whole tree, as a reference may point to a node that comes later in the JSON.
    t._root = Reader(t._name, registry).ReadNode(json, "");
    Checker(t._name, registry).Check(t._root);
    return t;
}

namespace {

// Adds each node before its children, paired with its source, so that Build can find the
// properties again. The caller has already created the root.
void BuildNodes(const TemplateNode& source, Node& node, std::vector<std::pair<const TemplateNode*, Node*>>& built) {
    built.emplace_back(&source, &node);
    node.SetActive(source.Active);
    if (source.Position) node.LocalTransform().LocalPosition = *source.Position;
    if (source.Rotation) node.LocalTransform().LocalRotation = *source.Rotation;
    if (source.Scale) node.LocalTransform().LocalScale = *source.Scale;
    for (const auto& c : source.Components) node.Attach(c.Type->Create(), c.Type->Name);
    for (const auto& child : source.Children) BuildNodes(child, node.CreateChild(child.Name), built);
}

}  // namespace

Node& Instantiator::Instantiate(const Template& source, Node& parent, const Prepare& prepare) {
    Node& root = parent.CreateChild(source.Root().Name);
    // Raised before any component is attached; Build lowers it once the properties are set and
    // prepare has run.
    root._constructing = true;
    return Build(source, root, prepare);
}

Node& Instantiator::Instantiate(const Template& source, Scene& scene, const Prepare& prepare) {
    Node& root = scene.CreateRoot(source.Root().Name);
    root._constructing = true;
    return Build(source, root, prepare);
}

Node& Instantiator::Build(const Template& source, Node& root, const Prepare& prepare) {
    std::vector<std::pair<const TemplateNode*, Node*>> built;
    try {
        BuildNodes(source.Root(), root, built);
        // A second loop rather than part of BuildNodes, because a property may refer to a node
        // that is created later in the tree.
        for (const auto& [templateNode, node] : built) {
            PropertyContext context(*node, root);
            auto components = node->Components();
            // BuildNodes attached the components in template order, so index i means the same
            // component in both lists.
            for (std::size_t i = 0; i < templateNode->Components.size(); ++i) {
                const auto& tc = templateNode->Components[i];
                for (const auto& property : tc.Properties) {
                    try {
                        property.Info->Set(*components[i], property.Value, context);
                    } catch (const std::exception& e) {
                        throw TemplateError(Where(source.Name(), node->Path()) + "component '" + tc.Type->Name +
                                            "', property '" + property.Info->Name + "': " + e.what());
                    }
                }
            }
        }
        if (prepare) prepare(root);
    } catch (...) {
        // Covers building, setting properties and the prepare step: a failure in any of them
        // destroys the new tree before the caller sees the exception.
        root.Destroy();
        throw;
    }
    // Everything is in place: wake the components, then enable the active ones. Nodes that the prepare
    // step added belong to the new tree as well.
    std::vector<Node*> all;
    // Collects the tree depth first. Children are pushed in reverse so that they pop in order: a
    // root with A (holding A1) and B gives root, A, A1, B.
    std::vector<Node*> stack{&root};
    while (!stack.empty()) {
        Node* n = stack.back();
        stack.pop_back();
        // Lowered on every node before the first Awake runs. The list is also complete by then, so
        // nodes created by a hook are not visited by the loops below.
        n->_constructing = false;
        all.push_back(n);
        auto children = n->Children();
        for (auto it = children.rbegin(); it != children.rend(); ++it) stack.push_back(*it);
    }
    // The destroyed test is repeated for each component because a hook that has just run may have
    // destroyed the node.
    for (Node* n : all)
        for (Component* c : n->Components())
            if (!n->Destroyed()) ComponentHooks::Awake(*c);
    // A separate loop, so that every Awake in the tree has had its turn before the first Sync.
    for (Node* n : all)
        for (Component* c : n->Components())
            if (!n->Destroyed()) ComponentHooks::Sync(*c);
    return root;
}

}  // namespace precinct::platform
