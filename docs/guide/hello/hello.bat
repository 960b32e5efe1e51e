@echo off
rem Starts the hello profile with the launcher beside this file. It changes to its own
rem folder first: the class path begins with the folder the launcher is started in, and
rem JARS_DIR (here that folder) adds its *.jar files, so hello.jar is found from wherever
rem this file is run. "start" lets this console window close at once; the launcher runs
rem on in the tray with the settings made here.
cd /d "%~dp0"
set "JARS_DIR=%~dp0"
start "" "%~dp0TarvelLauncher.exe" hello %*
