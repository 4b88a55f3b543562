#pragma once

#include "engine/core/Color.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Vector2.h"

#include <nlohmann/json.hpp>

#include <string>
#include <type_traits>
#include <vector>

namespace engine {

// Binds a controller's editor-set fields to its template: references by
// path relative to the template's root ("." is the root itself) to objects
// or components, and plain values. A field the template does not give, or
// whose object or component is missing, is an error that names the
// template and the field.
//
//   void BindFields(engine::FieldBinder& b) override {
//       b.Bind("_btnClose", _btnClose);      // Button* or Handle<Button>
//       b.Bind("_rows", _rows);              // std::vector<Row*>, from a JSON array
//       b.Value("_speed", _speed);           // number, text, bool, colour, vector
//   }
class FieldBinder {
public:
    FieldBinder(GameObject& root, const nlohmann::json& fields, std::string templatePath, std::string owner,
                std::vector<std::string>& errors)
        : root_(root), fields_(fields), template_(std::move(templatePath)), owner_(std::move(owner)),
          errors_(errors) {}

    template <typename T> void Bind(const char* name, T*& field, bool required = true) {
        const nlohmann::json* value = Find(name, required);
        if (value) {
            field = Resolve<T>(name, *value);
        }
    }
    template <typename T> void Bind(const char* name, Handle<T>& field, bool required = true) {
        T* raw = nullptr;
        Bind(name, raw, required);
        field = Handle<T>(raw);
    }
    template <typename T> void Bind(const char* name, std::vector<T*>& field, bool required = true) {
        const nlohmann::json* value = Find(name, required);
        if (!value) {
            return;
        }
        if (!value->is_array()) {
            Fail(name, "needs a list of paths");
            return;
        }
        field.clear();
        for (const auto& item : *value) {
            field.push_back(Resolve<T>(name, item));
        }
    }
    template <typename T> void Bind(const char* name, std::vector<Handle<T>>& field, bool required = true) {
        std::vector<T*> raw;
        Bind(name, raw, required);
        field.assign(raw.begin(), raw.end());
    }

    // Plain values; a missing value keeps the field's default.
    void Value(const char* name, float& field);
    void Value(const char* name, double& field);
    void Value(const char* name, int& field);
    void Value(const char* name, bool& field);
    void Value(const char* name, std::string& field);
    void Value(const char* name, Color& field);
    void Value(const char* name, Vector2& field);
    void Value(const char* name, std::vector<std::string>& field);

    // A value read by its own parser (a curve and the like); a value the
    // parser refuses is an error naming the field. A missing value keeps the field.
    template <typename T, typename Parse> void Parsed(const char* name, T& field, Parse parse) {
        if (const nlohmann::json* value = Find(name, false)) {
            std::string error;
            if (!parse(*value, field, error)) {
                Fail(name, error);
            }
        }
    }

    GameObject& Root() const { return root_; }
    const std::string& TemplatePath() const { return template_; }

private:
    const nlohmann::json* Find(const char* name, bool required);
    GameObject* ObjectAt(const char* name, const nlohmann::json& path);
    void Fail(const char* name, const std::string& what);

    template <typename T> T* Resolve(const char* name, const nlohmann::json& path) {
        if (path.is_null()) {
            return nullptr; // an explicit null leaves the field empty
        }
        GameObject* object = ObjectAt(name, path);
        if (!object) {
            return nullptr;
        }
        if constexpr (std::is_same_v<T, GameObject>) {
            return object;
        } else {
            T* component = object->GetComponent<T>();
            if (!component) {
                Fail(name, "'" + object->Path() + "' has no " + TypeLabel<T>());
            }
            return component;
        }
    }
    template <typename T> static std::string TypeLabel() { return ShortTypeNameOf(typeid(T)); }
    static std::string ShortTypeNameOf(const std::type_info& type);

    GameObject& root_;
    const nlohmann::json& fields_;
    std::string template_;
    std::string owner_;
    std::vector<std::string>& errors_;
};

// A component whose fields a template binds.
class TemplateBindable {
public:
    virtual ~TemplateBindable() = default;
    virtual void BindFields(FieldBinder& binder) = 0;
};

} // namespace engine
