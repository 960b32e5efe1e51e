@echo off
rem Starts the demo profile: the launcher beside this file, with this file's own folder
rem as the start directory. The class path takes the *.jar files of JARS_DIR (here
rem demo.jar) and the start directory.
cd /d "%~dp0"
set "JARS_DIR=%~dp0"
"%~dp0TarvelLauncher.exe" demo %*
