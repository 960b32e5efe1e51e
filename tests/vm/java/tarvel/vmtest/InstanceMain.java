package tarvel.vmtest;

/** main is an instance method. */
public class InstanceMain {
  public void main(String[] args) {
    Report.write("instance main ran\n");
  }
}
