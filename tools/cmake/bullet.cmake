# Points PkgConfig::BULLET at Bullet's rigid-body libraries built with thread
# support (tools/cmake/bullet_mt.sh, once per build folder), so the physics
# world can step on worker threads. Debian's libbullet, built without thread
# support, stays the fallback: the world then steps on one thread.
# Off by default: measured with bench/game/bricks_in_flight_bench, the worker
# threads save little at 2 000 bricks in flight and cost more than they save at
# 500, and runs with threads do not replay exactly.
option(BRICKMILL_BULLET_MT "Build Bullet with thread support from Debian's source package" OFF)
if(BRICKMILL_BULLET_MT)
  set(brickmill_bullet_dir ${CMAKE_BINARY_DIR}/bullet-mt)
  execute_process(COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/bullet_mt.sh ${brickmill_bullet_dir}
                  RESULT_VARIABLE brickmill_bullet_result)
  if(brickmill_bullet_result EQUAL 0)
    set(brickmill_bullet_lib ${brickmill_bullet_dir}/lib)
    # The headers change with BT_THREADSAFE (locks, Mt classes), so everything
    # that includes them compiles with the library's own setting.
    set_target_properties(PkgConfig::BULLET PROPERTIES
      INTERFACE_INCLUDE_DIRECTORIES ${brickmill_bullet_dir}/include
      INTERFACE_COMPILE_DEFINITIONS BT_THREADSAFE=1
      INTERFACE_COMPILE_OPTIONS ""
      INTERFACE_LINK_DIRECTORIES ""
      INTERFACE_LINK_OPTIONS ""
      INTERFACE_LINK_LIBRARIES "${brickmill_bullet_lib}/libBulletDynamics.a;${brickmill_bullet_lib}/libBulletCollision.a;\
${brickmill_bullet_lib}/libLinearMath.a;Threads::Threads")
    message(STATUS "Bullet: built with thread support in ${brickmill_bullet_dir}")
  else()
    message(WARNING "Bullet: the multithreaded build is not available (see ${brickmill_bullet_dir}/build.log); "
                    "using Debian's libbullet, built without thread support: the physics steps on one thread")
  endif()
else()
  message(STATUS "Bullet: Debian's libbullet (BRICKMILL_BULLET_MT is off): the physics steps on one thread")
endif()
