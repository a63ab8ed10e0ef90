#pragma once
// Makes the objects of object files: Lua files under "../Data/Objects/" whose globals
// describe one object ("objectType", "name" and the keys of its class). The first request
// for a file runs it and keeps the object built as the file's prototype; every request
// hands out a clone of the prototype. A file that yields nothing is remembered as well.
// The few files on the no-cache list (ships and the world area, whose state is built at
// creation) are run afresh each time and the object built is handed out itself.
//
// A factory may take its prototypes from another (SetPrototypeSource): a file it has no
// prototype of is then made by the source, which loads the file once for every factory
// that shares it. Prototypes are only ever copied, so sharing them changes no object.
//
// The factory also holds the object-type registry: "objectType" name -> creator.
// GameWorld owns the factory and is the only caller of CreateObject; everything else
// creates objects through GameWorld::CreateObject.

#include "Core/STL/STLTypes.h"
#include "Lua/BlueprintMap.h"

#include <string>

class GameObject;

class GameObjectFactory
{
public:
    GameObjectFactory();
    // Deletes every prototype.
    virtual ~GameObjectFactory();

    // A new object of that file, not initialised, owned by the caller; null when the file
    // does not run, names an unknown class or its prototype cannot be copied.
    GameObject* CreateObject(const wchar_t* path);
    GameObject* CreateObject(const std::wstring& path) { return CreateObject(path.c_str()); }
    // Runs the file in a script space of its own and builds the object its globals
    // describe; null on failure.
    GameObject* LoadObjectFromFile(const wchar_t* path);
    // The factory that makes the objects of the cached files this one has no prototype of
    // (null: this one loads them). It must know the same object types and outlive this
    // factory.
    void SetPrototypeSource(GameObjectFactory* source) { m_prototypeSource = source != this ? source : nullptr; }
    // Exact comparison: another spelling of a listed file is cached like any other.
    bool IsNoCacheFile(const wchar_t* path) const;
    // Whether a save may name the file as an object's file: only a Lua file of the data
    // set's object folders qualifies (SavedFilePath, SavedFileKind::ObjectFile). Anything
    // else would run a Lua file the game does not ship, or one that is no object file.
    // False with the reason in reason.
    static bool IsDataObjectFile(const std::wstring& path, std::wstring& reason);
    // IsDataObjectFile, remembering the files it accepted (a save names the same few
    // files again and again; a refusal is looked at anew each time).
    bool AcceptsSavedObjectFile(const std::wstring& path, std::wstring& reason);

    BlueprintMap<GameObject>& GetObjectTypes() { return m_objectTypes; }
    const BlueprintMap<GameObject>& GetObjectTypes() const { return m_objectTypes; }
    // Path -> prototype (null for a file that yielded nothing).
    const Map<std::wstring, GameObject*>& GetPrototypes() const { return m_prototypes; }
    const Vector<std::wstring>& GetNoCacheFiles() const { return m_noCacheFiles; }

private:
    GameObjectFactory(const GameObjectFactory&) = delete;
    GameObjectFactory& operator=(const GameObjectFactory&) = delete;

    Map<std::wstring, GameObject*> m_prototypes;
    BlueprintMap<GameObject> m_objectTypes;
    Vector<std::wstring> m_noCacheFiles;
    Set<std::wstring> m_acceptedSavedFiles;
    GameObjectFactory* m_prototypeSource = nullptr;
};
