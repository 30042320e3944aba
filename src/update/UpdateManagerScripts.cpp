/*
 * Makes the update's operations, fields and enumerations known to scripts, as members of
 * `UpdateManager`. `Describe` registers the fields itself and leaves the rest to helpers for the
 * flow, the progress, the stages and the enumerations. A stage's method goes through
 * `StageMethods`, which has a `Forwarder` generated for it: a plain function that takes the
 * manager, fetches the stage from it and calls the method there. The manager's own routines take
 * the same path, because the forwarder also wraps a routine in a `ScriptRoutine`.
 */
#include <functional>

#include "engine/scene/ScriptRoutine.h"
#include "update/UpdateManager.h"
#include "update/files/ExceptionType.h"

using namespace engine;

namespace BraskClient {
namespace {

// Turns a member function into a plain function whose first parameter is the manager, the shape
// that `Extension` is given below. The getter and the method are template arguments, so `Call`
// carries no state and its address alone is enough to register it.
template <auto GetOwner, auto Method, class Result, class... Args>
struct Forwarder {
    // `decltype(auto)` returns exactly what the method declares, so a reference stays a reference.
    // The arguments are passed on as lvalues, so a method with an rvalue reference parameter would
    // not compile.
    static decltype(auto) Call(UpdateManager& manager, Args... arguments) {
        // `std::invoke` accepts both kinds of getter: a member such as `&UpdateManager::Records`
        // and a plain function such as `&Itself`. The getter has to return a reference, so that
        // the call acts on the manager's own stage.
        auto& owner = std::invoke(GetOwner, manager);
        // Decided at compile time, as the two branches may return different types. The comparison
        // is exact: only a method declared to return `Routine` itself is wrapped.
        if constexpr (std::is_same_v<Result, Routine>) {
            return ScriptRoutine::Of((owner.*Method)(arguments...));
        } else {
            return (owner.*Method)(arguments...);
        }
    }
};

// Declared without a body, as it is named only inside `decltype`, to take a method's signature
// apart. For `ShowEnterUI(bool)` it deduces `Routine` as the result and `bool` as the argument, so
// `Call` takes an `UpdateManager&` and a `bool`.
template <auto GetOwner, auto Method, class Result, class Owner, class... Args>
Forwarder<GetOwner, Method, Result, Args...> ForwarderOf(Result (Owner::*)(Args...));
// A const method has a pointer type of its own, which the overload above does not match.
template <auto GetOwner, auto Method, class Result, class Owner, class... Args>
Forwarder<GetOwner, Method, Result, Args...> ForwarderOf(Result (Owner::*)(Args...) const);

/// Shows scripts the methods of one stage as the manager's own. A routine is handed over before it has begun.
template <auto GetStage>
class StageMethods {
public:
    explicit StageMethods(ClassBuilder<UpdateManager>& type) : m_type(type) {}

    // The script name is given apart from the method, so renaming the method in C++ leaves scripts
    // unaffected, while changing the string breaks those that use it. An overloaded method cannot
    // be listed by its bare name, since `auto` could not choose between the overloads.
    template <auto Method>
    StageMethods& Add(const char* name) {
        m_type.Extension(name, &decltype(ForwarderOf<GetStage, Method>(Method))::Call, Scripted);
        return *this;
    }

private:
    // Borrowed, so the builder must outlive this object. Below, each one is a temporary that ends
    // with its chain of `Add` calls.
    ClassBuilder<UpdateManager>& m_type;
};

// Stands in for a stage getter where the manager itself owns the method.
UpdateManager& Itself(UpdateManager& manager) {
    return manager;
}

// Starts the routine on the manager at once, so the calling script has nothing to run.
// `SetPCArraigned`, registered beside it, hands the routine to the script instead.
void StartSetPCArraigned(UpdateManager& manager) {
    manager.StartRoutine(manager.Config().SetPCArraigned());
}

// Some of these names also exist in `UpdateManager` as one-line wrappers, such as
// `IsFirstLoadGame`. Scripts are given the stage's method directly, so logic added to such a
// wrapper would not reach them.
void DescribeStages(ClassBuilder<UpdateManager>& type) {
    StageMethods<&UpdateManager::Records>(type)
        .Add<&VersionRecords::GetPackageVer>("GetPackageVer")
        .Add<&VersionRecords::GetPackageVersion>("GetPackageVersion")
        .Add<&VersionRecords::IsFirstLoadGame>("IsFirstLoadGame")
        .Add<&VersionRecords::IsSameVersionType>("IsSameVersionType")
        .Add<&VersionRecords::CheckFirstEnterGame>("CheckFirstEnterGame")
        .Add<&VersionRecords::SetFirstLoadGame>("SetFirstLoadGame")
        .Add<&VersionRecords::GetCurVersion>("GetCurVersion")
        .Add<&VersionRecords::UpdateCurVersion>("UpdateCurVersion")
        .Add<&VersionRecords::GetCurResVersionType>("GetCurResVersionType");
    // Registered without a forwarder, so no stage is fetched for the call. `ForwarderOf` matches
    // pointers to non-static members only, so a static method has to be registered this way.
    type.Method("ClearPersistentDataPath", &VersionRecords::ClearPersistentDataPath, Scripted);

    StageMethods<&UpdateManager::Config>(type)
        .Add<&UpdateConfig::InitUpdateConfig>("InitUpdateConfig")
        .Add<&UpdateConfig::SetPCArraigned>("SetPCArraigned")
        .Add<&UpdateConfig::IsArraignedVersion>("IsArraignedVersion")
        .Add<&UpdateConfig::GetAdsServerIds>("GetAdsServerIds");
    type.Extension("StartSetPCArraigned", &StartSetPCArraigned, Scripted);

    StageMethods<&UpdateManager::Server>(type)
        .Add<&VersionCheck::RequestVersion>("RequestVersion")
        .Add<&VersionCheck::HasNewPackage>("HasNewPackage")
        .Add<&VersionCheck::CheckVersionCorrect>("CheckVersionCorrect")
        .Add<&VersionCheck::GetRecentVer>("GetRecentVer")
        .Add<&VersionCheck::GetCurPatchVer>("GetCurPatchVer")
        .Add<&VersionCheck::GetArraignedServerId>("GetArraignedServerId");

    StageMethods<&UpdateManager::Comparison>(type)
        .Add<&Md5Check::GetLuaFileCount>("GetLuaFileCount")
        .Add<&Md5Check::GetCurMd5List>("GetCurMd5List")
        .Add<&Md5Check::UseInternalDownload>("UseInternalDownload");
    type.Method("NeedDownload", &Md5Check::NeedDownload, Scripted);

    StageMethods<&UpdateManager::Downloads>(type)
        .Add<&DownloadPhase::BeginDownload>("BeginDownload")
        .Add<&DownloadPhase::CheckNetEnvironment>("CheckNetEnvironment")
        .Add<&DownloadPhase::DispposeRequestState>("DispposeRequestState")
        .Add<&DownloadPhase::CloseAllLoadingState>("CloseAllLoadingState")
        .Add<&DownloadPhase::RemoveDataByKeyName>("RemoveDataByKeyName")
        .Add<&DownloadPhase::InitDownloadCountLimit>("InitDownloadCountLimit")
        .Add<&DownloadPhase::CaculateCurrentDownloadCountLimit>("CaculateCurrentDownloadCountLimit")
        .Add<&DownloadPhase::CurrentDownloadCountLimit>("CurrentDownloadCountLimit")
        .Add<&DownloadPhase::ChangeNetSpeed>("ChangeNetSpeed")
        .Add<&DownloadPhase::DebugLogFailRes>("DebugLogFailRes");

    StageMethods<&UpdateManager::Zips>(type)
        .Add<&ZipStages::ExtractResourceVersion>("ExtractResourceVersion")
        .Add<&ZipStages::OnExtractResource>("OnExtractResource");
    type.Method("GetPatchFilePath", &ZipStages::GetPatchFilePath, Scripted)
        .Method("CheckPatchFileExistence", &ZipStages::CheckPatchFileExistence, Scripted)
        .Method("ContainFirstSourceZip", &ZipStages::ContainFirstSourceZip, Scripted)
        .Method("PackageUpdateNeedDownload", &ZipStages::PackageUpdateNeedDownload, Scripted);
}

// The methods are split by result: those that return a `Routine` go through `StageMethods` to be
// wrapped, the others straight to `Method`. A new routine belongs in the first group.
void DescribeFlow(ClassBuilder<UpdateManager>& type) {
    StageMethods<&Itself>(type)
        .Add<&UpdateManager::CheckNewPackage>("CheckNewPackage")
        .Add<&UpdateManager::ShowEnterUI>("ShowEnterUI")
        .Add<&UpdateManager::ShowUpdateUI>("ShowUpdateUI")
        .Add<&UpdateManager::CheckLuaFileExist>("CheckLuaFileExist")
        .Add<&UpdateManager::LuaRequestVersion>("LuaRequestVersion");
    type.Method("Init", &UpdateManager::Init, Scripted)
        .Method("RequestUpdateInfo", &UpdateManager::RequestUpdateInfo, Scripted)
        .Method("CheckNeedUpdate", &UpdateManager::CheckNeedUpdate, Scripted)
        .Method("DownloadPackage", &UpdateManager::DownloadPackage, Scripted)
        .Method("OpenNewPackageNotice", &UpdateManager::OpenNewPackageNotice, Scripted)
        .Method("DownloadNewPackage", &UpdateManager::DownloadNewPackage, Scripted)
        .Method("OnClickDownloadNewPackage", &UpdateManager::OnClickDownloadNewPackage, Scripted)
        .Method("UpdateOver", &UpdateManager::UpdateOver, Scripted)
        .Method("ClearData", &UpdateManager::ClearData, Scripted)
        .Method("GetRepairing", &UpdateManager::GetRepairing, Scripted)
        .Method("SetRepairing", &UpdateManager::SetRepairing, Scripted)
        .Method("HideAwakeLogo", &UpdateManager::HideAwakeLogo, Scripted)
        .Method("CloseLogoUI", &UpdateManager::CloseLogoUI, Scripted)
        .Method("CloseUpdateUI", &UpdateManager::CloseUpdateUI, Scripted)
        .Method("GetPlatformCode", &UpdateManager::GetPlatformCode, Scripted);
}

// The state, the response and the error reach scripts as plain integers: `HAS_UPDATE` arrives as 2
// and `NoMd5List` as 10055. `Reset` clears the downloaded bytes but leaves the total as it was.
void DescribeProgress(ClassBuilder<UpdateManager>& type) {
    type.Method("GetUpdateState", &UpdateManager::GetUpdateState, Scripted)
        .Method("GetUpdateResponse", &UpdateManager::GetUpdateResponse, Scripted)
        .Method("GetError", &UpdateManager::GetError, Scripted)
        .Method("GetLoadProcess", &UpdateManager::GetLoadProcess, Scripted)
        .Method("GetUpdateExtractProc", &UpdateManager::GetUpdateExtractProc, Scripted)
        .Method("GetTotleDownloadBytes", &UpdateManager::GetTotleDownloadBytes, Scripted)
        .Method("GetCurDownloadingBytes", &UpdateManager::GetCurDownloadingBytes, Scripted)
        .Method("GetFormatStr", &UpdateManager::GetFormatStr, Scripted)
        .Method("IsUpdateOver", &UpdateManager::IsUpdateOver, Scripted)
        .Method("Reset", &UpdateManager::Reset, Scripted);
}

// Gives scripts names for numbers such as the one from `GetUpdateResponse`. The enumerators are
// listed by hand, so a new one has to be added here as well.
void DescribeEnumerations() {
    BRASK_ENUM(WebResponseState, TIMEOUT, NO_UPDATE, HAS_UPDATE, HAS_NEWPAKCAGE, CANT_FIND_URL, NO_ENOUGTH_SPACE,
               ReversionException);
    BRASK_ENUM(ExceptionType, None, RequestTimeOut, ReadStreamTimeOut, GetResponseException, WriteFileException,
               ErrorMd5, NotFoundFile, NotSuccess, NotHaveFile, ResponseTimeOut, DownloadException,
               DownloadWebException, DownloadMemoryError, isHttpError, isNetworkError, isDownLoadException);
}

}  // namespace

// Static fields are registered by their address, the others by member pointer, which needs an
// instance. The helpers called at the end are free functions, so they can name public members
// only; a private one would have to be registered here.
void UpdateManager::Describe(ClassBuilder<UpdateManager>& type) {
    type.Property("Instance", &Instance, Scripted)
        .Field("UseEngineWebDownLoad", &UseEngineWebDownLoad, Scripted)
        .Field("mDownLoadSpeed", &UpdateManager::mDownLoadSpeed, Scripted)
        .Field("curHasUpdate", &UpdateManager::curHasUpdate, Scripted)
        .Field("NeedDebug", &UpdateManager::NeedDebug, Scripted)
        .Field("SeverUpdateFile", &SeverUpdateFile, Scripted)
        .Field("Md5ListFile", &Md5ListFile, Scripted)
        .Field("SeverLuaFile", &SeverLuaFile, Scripted)
        .Field("SeverLua32File", &SeverLua32File, Scripted)
        .Field("ProtoZip", &ProtoZip, Scripted)
        .Field("TableArchive", &TableArchive, Scripted)
        .Field("TableDirName", &TableDirName, Scripted)
        .Field("FirstSourcesPackageZip", &FirstSourcesPackageZip, Scripted)
        .Field("CON_AWALYS_CLEAR_USERFOLDER", &CON_AWALYS_CLEAR_USERFOLDER, Scripted)
        .Field("KVFile", &KVFile, Scripted)
        .Field("PUpdatedFile", &PUpdatedFile, Scripted)
        .Field("AUpdatedFile", &AUpdatedFile, Scripted);
    DescribeFlow(type);
    DescribeProgress(type);
    DescribeStages(type);
    DescribeEnumerations();
}

}  // namespace BraskClient
