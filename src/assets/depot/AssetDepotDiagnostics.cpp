/*
 * Reports the state of the depot's bundles as text for scripts, the log or a file. The methods
 * read m_allBundles and leave the bundles alone, but PrintInfo and LogABUseInfo also switch on the
 * task manager's debug flag, which stays on until CloseDebug.
 */
#include "assets/AssetBundleFileManager.h"
#include "assets/AssetHooks.h"
#include "assets/depot/DepotBundle.h"
#include "assets/tasks/AsyncBundleLoader.h"
#include "assets/tasks/AsyncTaskManager.h"
#include "core/Debugger.h"
#include "engine/base/Files.h"
#include "engine/device/Application.h"

using namespace engine;

namespace BraskEngine {
namespace {

// Starts with a space and takes the bundle name at {0}.
constexpr char kUnknownBundle[] = " 未找到bundle配置信息  {0}";

/// The pattern, filled in once for each dependency whose file is not open.
std::string ListMissingDependencies(const AssetDepot::Bundle& bundle, std::string_view pattern) {
    // With the pattern "{0};" and the closed dependencies a and b this gives "a;b;". The text is
    // empty when all are open.
    std::string text;
    for (const AssetDepot::BundlePtr& dependency : bundle.GetAllDependencies()) {
        if (!dependency->IsLoaded()) {
            text += Format(pattern, dependency->BundleName());
        }
    }
    return text;
}

std::string_view DescribeState(const AssetDepot::Bundle& bundle) {
    // Loading is tested first, so a bundle still on its way is not reported as unloaded; what is
    // neither counts as loaded.
    return bundle.isLoading() ? "加载中" : bundle.isUnloaded() ? "未加载" : "已加载";
}

}  // namespace

std::string AssetDepot::ShowAbInMemory() const {
    // The count covers all known bundles, while the names after it are only those in memory.
    std::string text = Concat(" totalAbCount ", m_allBundles.size());
    for (const auto& [name, bundle] : m_allBundles) {
        if (bundle->IsLoaded()) {
            text += " " + name;
        }
    }
    return text;
}

std::string AssetDepot::GetAbDependency(std::string_view bundleName) const {
    const BundlePtr bundle = FindBundle(bundleName);
    // An empty result means that nothing is missing; an unknown bundle gives a message instead.
    return bundle ? ListMissingDependencies(*bundle, "{0};") : Format(kUnknownBundle, bundleName);
}

std::string AssetDepot::GetAbDetailByName(const std::optional<std::string>& bundleName) const {
    // Tested before the lookup, which needs a real name.
    if (!bundleName) {
        return "bundleName is null";
    }
    const BundlePtr bundle = FindBundle(*bundleName);
    if (!bundle) {
        return Format(kUnknownBundle, *bundleName);
    }
    return Format(
        "  bundleName：{0}\t\nbundle路径：{1} \nmd5值：{2} \n内存状态：{3} \n引用计数：{4} \n未在内存中的ab：{5} ",
        *bundleName, AssetBundleFileManager::GetBundlePath(*bundleName), AssetHooks::Updates::GetStoredMd5(*bundleName),
        DescribeState(*bundle), bundle->ReferenceCount(), ListMissingDependencies(*bundle, "  bundle 未加载 {0}"));
}

void AssetDepot::LookBundle(std::string_view resourcesName) {
    // A resource without a bundle logs nothing.
    if (const BundlePtr bundle = GetBundleByResName(resourcesName)) {
        Debugger::Log(bundle->ToString());
    }
}

void AssetDepot::PrintInfo() {
    Debugger::Log(Concat("BundleLoaderCount:", AsyncBundleLoader::CurCount()));
    m_taskManager->m_debug = true;
    m_taskManager->PrintInfo();
    Debugger::Log(Concat("AllInfo:", m_allBundles.size()));
    for (const auto& [name, bundle] : m_allBundles) {
        Debugger::Log("name:" + name);
        Debugger::Log("value:" + bundle->ToString());
    }
}

void AssetDepot::LogABUseInfo() {
    m_taskManager->m_debug = true;
    std::string report;
    for (const auto& [name, bundle] : m_allBundles) {
        // Bundles that nothing refers to are left out, so the report shows what is being held.
        if (bundle->ReferenceCount() > 0) {
            report += Concat("name:", name, "\nvalue:", bundle->ToString(), "\n");
        }
    }
    // The time goes down to the second, so two reports made within the same second share a file
    // name.
    const std::string now = DateTime::Now().Format("yy_MM_dd_HH_mm_ss");
    Files::Write(Format("{0}/ABUseInfo_{1}.txt", Application::PersistentDataPath(), now), report);
}

void AssetDepot::CloseDebug() {
    m_taskManager->m_debug = false;
}

}  // namespace BraskEngine
